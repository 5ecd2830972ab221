// The shop-item service: catalogue, price texts, grants behind the store's
// confirmation, the granted keys and the lifetime value, the kit's shop widgets, and
// the local store stand-in.
#include "ServicesFixture.h"

#include <cmath>
#include <set>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/Json.h"
#include "platform/engine/Numbers.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiTest.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/Store.h"
#include "sdk/Services/AdsManager.h"
#include "sdk/Services/InAppViews.h"
#include "sdk/Services/Purchaser.h"
#include "sdk/tracking_module/ZorvanAnalyticTracker.h"

namespace {

using ZorvanSdk::BasePurchaser;
using ZorvanSdk::Purchaser;
using ZorvanSdk::StoreProductDescriptor;

// The store's products are matched by the id given here, so a key passed to Connect() must spell
// it the same way.
StoreProductDescriptor Row(int key, const std::string& id, float price) {
    StoreProductDescriptor r;
    r.key = key;
    r.SetName(id);
    r.price = price;
    return r;
}

// A file that does not open gives an empty string and no error of its own; the parse that follows
// has to notice it.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class PurchaserTest : public servicestest::ServicesTest {
protected:
    // A kernel with the shop-item service (rows 0, 7 and 9) and a plain ad service.
    void Build() {
        // The rows are filled in while the kernel is being put together, so they are in place
        // before the first frame. After a Restart() call Build() again before using shop or ads,
        // which would otherwise still point at the previous kernel's objects.
        kernelRoot = ZorvanSdk::CreateKernelObject([&](engine::GameObject* root) {
            shop = engine::GameObject::Create("Purchaser", root)->AddComponent<Purchaser>();
            shop->storeProductDescriptors = {Row(0, "com.t.removeads", 2.99f), Row(7, "com.t.starter", 4.99f),
                                             Row(9, "com.t.compact", 4.99f)};
            ads = engine::GameObject::Create("AdsManager", root)->AddComponent<ZorvanSdk::AdsManager>();
        });
        // Both flags are raised by hand so that events and user properties reach the recorder,
        // where the tests count them.
        ZorvanSdk::FireBaseController::DependencyStatusAvailable = true;
        ZorvanSdk::ZorvanAnalyticTracker::FirebaseReady = true;
        E().StepFrames(1);
    }
    // Call it before Build(), because the service asks the store for its connection at start-up.
    // The settings are replaced as a whole: a product not listed is unknown to the store, and
    // purchases = false makes it refuse.
    void Connect(std::map<std::string, services::StoreProduct> products, bool purchases = true) {
        services::StoreSettings s;
        s.connected = true;
        s.products = std::move(products);
        s.purchasesSucceed = purchases;
        services::Store::Use(std::move(s));
    }
    static int UserProperties(const std::string& name) {
        int n = 0;
        for (const auto& r : services::Analytics::Recorder()->Records())
            if (r.kind == services::AnalyticsRecord::Kind::UserProperty && r.name == name) ++n;
        return n;
    }
    // Gives an empty string when the property was not sent; otherwise the latest value wins.
    static std::string LastUserProperty(const std::string& name) {
        std::string v;
        for (const auto& r : services::Analytics::Recorder()->Records())
            if (r.kind == services::AnalyticsRecord::Kind::UserProperty && r.name == name) v = r.value;
        return v;
    }
    // The number format is set globally and would leak into the next test. Resetting it in the
    // destructor also covers a test ended early by an assertion.
    ~PurchaserTest() override { services::DeviceInfo::Reset(); }

    Purchaser* shop = nullptr;
    ZorvanSdk::AdsManager* ads = nullptr;
};

TEST_F(PurchaserTest, PriceTexts) {
    struct Case {
        const char* name;
        bool connect;
        std::map<std::string, services::StoreProduct> products;
        std::string decimalSeparator;
        std::vector<std::string> currencyLast;
        int key;
        std::string expected;
    };
    // The symbol moves when the list holds the store's ISO code, not the symbol itself: "VND"
    // turns "₫119.000" into "119.000₫", while a list with "₫" leaves the text as it came. The
    // decimal separator shows in the catalogue's own price, so 2.99 reads "$2,99".
    const Case cases[] = {
        {"no store: the catalogue's dollars", false, {}, ".", {"₫"}, 7, "$4.99"},
        {"connected, not available", true, {{"com.t.starter", {"4,99 €", "EUR", false}}}, ".", {"₫"}, 7, "$4.99"},
        {"available: the store's text", true, {{"com.t.starter", {"4,99 €", "EUR", true}}}, ".", {"₫"}, 7, "4,99 €"},
        {"its currency listed: the symbol moves", true, {{"com.t.starter", {"₫119.000", "VND", true}}}, ".", {"VND"}, 7,
         "119.000₫"},
        {"the default list names no ISO code", true, {{"com.t.starter", {"₫119.000", "VND", true}}}, ".", {"₫"}, 7,
         "₫119.000"},
        {"a decimal comma", false, {}, ",", {"₫"}, 0, "$2,99"},
        {"no row", true, {{"com.t.starter", {"4,99 €", "EUR", true}}}, ".", {"₫"}, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        services::NumberFormat f;
        f.decimalSeparator = c.decimalSeparator;
        services::DeviceInfo::SetNumberFormat(f);
        if (c.connect) Connect(c.products);
        Build();
        E().StepFrames(2);  // the store connects on the frame after it is asked
        // Set after start-up and still in time, because the price text is put together when it is
        // asked for.
        shop->_currencyLast = c.currencyLast;
        EXPECT_EQ(shop->GetPriceText(c.key), c.expected);
        // Works out availability from the expected text: a "$" marks the catalogue's price and an
        // empty text a key without a row, so what remains came from the store. A new case with a
        // store price in dollars would need its own expected flag.
        EXPECT_EQ(shop->IsItemAvailable(c.key), c.expected.find('$') == std::string::npos && !c.expected.empty());
    }
}

TEST_F(PurchaserTest, SymbolMoveSalePriceAndCultures) {
    EXPECT_EQ(BasePurchaser::MoveAllSc("₫200,000"), "200,000₫");
    // The currency sign goes to the end and everything else keeps its order, letters included: "R"
    // and the space stay in front and just "$" moves, giving "R 4,99$".
    EXPECT_EQ(BasePurchaser::MoveAllSc("R$ 4,99"), "R 4,99$");
    EXPECT_EQ(BasePurchaser::MoveAllSc("€\u00a04,99"), "\u00a04,99€") << "a no-break space stays with the number";
    EXPECT_EQ(BasePurchaser::MoveAllSc("₹1,234.00+"), "1,234.00+₹") << "multi-byte symbols stay whole";
    // The symbol lookup ignores case, unlike the culture lookup below, so the two are not
    // interchangeable for lower-case codes.
    EXPECT_EQ(BasePurchaser::GetCurrencySymbol("vnd").value_or("?"), "₫");
    EXPECT_FALSE(BasePurchaser::GetCurrencySymbol("XXX"));
    ASSERT_TRUE(BasePurchaser::GetCultureInfoFromIsoCurrencyCode("EUR"));
    EXPECT_EQ(BasePurchaser::GetCultureInfoFromIsoCurrencyCode("EUR")->name, "de-DE");
    EXPECT_FALSE(BasePurchaser::GetCultureInfoFromIsoCurrencyCode("eur")) << "the culture lookup is exact";

    Build();
    // At 0.5 the original is twice the sale price: 2 x 2.99 = 5.98.
    EXPECT_EQ(shop->GetPriceTextSaleOriginal(0, 0.5f), "$5.98");
    engine::LogCapture cap;
    // A rate of 0 or below yields no original price. The plain price is returned and a line
    // logged, once for each of the two calls.
    EXPECT_EQ(shop->GetPriceTextSaleOriginal(0, 0), "$2.99");
    EXPECT_EQ(shop->GetPriceTextSaleOriginal(0, -1), "$2.99");
    EXPECT_EQ(cap.Count("not above 0"), 2);
    shop->Test();
    EXPECT_TRUE(cap.Has("200,000₫"));
}

TEST_F(PurchaserTest, GrantRunsTheClaimThenTheEventThenTheKeyThenTheValue) {
    Build();
    std::vector<std::string> order;
    // Reads the keys and the value at the moment of the callback, so each string shows which steps
    // of the grant had already run.
    auto snapshot = [&](const std::string& what) {
        order.push_back(what + " keys=" + std::to_string(shop->GetListPurchased().size()) +
                        " ltv=" + engine::numbers::FloatToString(BasePurchaser::zv_ltv_iap()));
    };
    shop->onInAppPurchased.Action.Subscribe([&](int key) { snapshot("event " + std::to_string(key)); });
    engine::LogCapture cap;
    shop->GrantItem(7, [&](bool ok) { snapshot(std::string("claim ") + (ok ? "yes" : "no")); });
    snapshot("after");
    // The claim and the event both still see no key and no value; the two are stored after them. A
    // handler that looks up the purchased list during the event will not find the item there yet.
    EXPECT_EQ(order, (std::vector<std::string>{"claim yes keys=0 ltv=0", "event 7 keys=0 ltv=0", "after keys=1 ltv=4.99"}));
    EXPECT_TRUE(cap.Has("I just executed Event 6 with 7"));
    EXPECT_TRUE(cap.Has("OnBuySuccessHandler ShopItemKey:7"));
    EXPECT_EQ(UserProperties("zv_ltv_iap"), 1);

    // The list is a history, not a set: a second grant of key 7 is appended, and its price is
    // added again, 4.99 + 4.99 = 9.98.
    shop->GrantItem(7, [](bool) {});
    EXPECT_EQ(shop->GetListPurchased(), (std::vector<int>{7, 7}));
    EXPECT_TRUE(shop->PaidUser());
    EXPECT_NEAR(BasePurchaser::zv_ltv_iap(), 9.98f, 1e-4);
    EXPECT_EQ(engine::PlayerPrefs::GetString("item_purchased"), "7,7");

    // The same value again sends nothing and writes nothing.
    const int writes = prefs->Writes("zv_ltv_iap");
    BasePurchaser::set_zv_ltv_iap(BasePurchaser::zv_ltv_iap());
    // Still two, one for each priced grant above; setting an equal value adds none.
    EXPECT_EQ(UserProperties("zv_ltv_iap"), 2);
    EXPECT_EQ(prefs->Writes("zv_ltv_iap"), writes);

    // A key without a row: granted and recorded, no value.
    bool claimed = false;
    shop->GrantItem(12, [&](bool ok) { claimed = ok; });
    EXPECT_TRUE(claimed);
    EXPECT_EQ(shop->GetListPurchased(), (std::vector<int>{7, 7, 12}));
    // Without a row there is no price to add, so the value stays at 9.98 although the list has
    // grown.
    EXPECT_NEAR(BasePurchaser::zv_ltv_iap(), 9.98f, 1e-4);
    EXPECT_EQ(shop->GetPriceText(12), "");

    // A new process on the same preferences.
    RestartKeepingFiles();
    Build();
    EXPECT_EQ(shop->GetListPurchased(), (std::vector<int>{7, 7, 12}));
    EXPECT_NEAR(BasePurchaser::zv_ltv_iap(), 9.98f, 1e-4);
}

TEST_F(PurchaserTest, TheLifetimeValueGoesOutInInvariantText) {
    services::NumberFormat f;
    f.decimalSeparator = ",";
    services::DeviceInfo::SetNumberFormat(f);
    Build();
    shop->GrantItem(0, [](bool) {});
    // The value keeps its decimal point whatever the device uses, while the price text for the
    // same item would read "$2,99" here.
    EXPECT_EQ(LastUserProperty("zv_ltv_iap"), "2.99");
}

TEST_F(PurchaserTest, ARefusedPurchaseChangesNothing) {
    // Connected, but with no products and every purchase refused, so the refusal comes from the
    // store's confirmation.
    Connect({}, false);
    Build();
    int events = 0;
    shop->onInAppPurchased.Action.Subscribe([&](int) { ++events; });
    std::vector<bool> answers;
    engine::LogCapture cap;
    shop->GrantItem(7, [&](bool ok) { answers.push_back(ok); });
    // The claim is still called, exactly once and with false, so the caller learns the outcome.
    // The event, the key and the value are skipped.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(shop->GetListPurchased().empty());
    // Asks for the key itself and not its content: a refusal may not even write an empty list.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("item_purchased"));
    EXPECT_EQ(BasePurchaser::zv_ltv_iap(), 0.0f);
    EXPECT_EQ(UserProperties("zv_ltv_iap"), 0);
    EXPECT_TRUE(cap.Has("BasePurchaser: purchase of 7 refused"));
}

TEST_F(PurchaserTest, StoredValuesThatDoNotReadKeepTheirTextAndReadAsNothing) {
    engine::PlayerPrefs::SetString("item_purchased", "7,x");
    engine::PlayerPrefs::SetString("zv_ltv_iap", "lots");
    Build();
    engine::LogCapture cap;
    // One bad entry spoils the whole list. The 7 in "7,x" is not kept either, so the player does
    // not count as having paid.
    EXPECT_FALSE(shop->PaidUser());
    EXPECT_TRUE(cap.Has("\"item_purchased\" does not read as a list"));
    // The unreadable text is copied to a second key before the next grant writes "9" over the
    // original.
    EXPECT_EQ(engine::PlayerPrefs::GetString("item_purchased_corrupt"), "7,x");
    EXPECT_EQ(BasePurchaser::zv_ltv_iap(), 0.0f);
    shop->GrantItem(9, [](bool) {});
    EXPECT_EQ(engine::PlayerPrefs::GetString("item_purchased"), "9");
    // "lots" counted as 0, so the sum starts afresh at 0 + 4.99.
    EXPECT_NEAR(BasePurchaser::zv_ltv_iap(), 4.99f, 1e-4);
    EXPECT_EQ(engine::PlayerPrefs::GetString("item_purchased_corrupt"), "7,x") << "kept once";
}

TEST_F(PurchaserTest, TheShopItemViewRemovesAdsOnceOrTwiceWhenAlsoListed) {
    for (bool listed : {false, true}) {
        SCOPED_TRACE(listed);
        Restart();
        // Preferences outlive Restart(), so the mark left by the first pass would start the second
        // with ads already removed.
        engine::PlayerPrefs::DeleteKey("NoAds");
        Build();
        if (listed) shop->othersNoAdsKey = {0};
        auto* view = engine::GameObject::Create("View")->AddComponent<ZorvanSdk::InAppShopItemView>();
        view->key = 0;
        // A refused claim must leave the ads on, even for the item that removes them.
        view->Claim(false);
        EXPECT_FALSE(ads->IsNoAds());
        const int before = Events("remove_ads_success", "firebase");
        engine::LogCapture cap;
        view->OnBuyClick();
        EXPECT_TRUE(ads->IsNoAds());
        // The view's own claim reports the removal once. With key 0 also in othersNoAdsKey a
        // second removal runs for the same purchase, and it sends the event again even though the
        // ads are already off.
        EXPECT_EQ(Events("remove_ads_success", "firebase") - before, listed ? 2 : 1);
        EXPECT_TRUE(cap.Has("click buy 0"));
        EXPECT_TRUE(cap.Has("buy success 0"));
        EXPECT_EQ(engine::PlayerPrefs::GetInt("NoAds"), 1) << "kept for the next launch";
    }
}

TEST_F(PurchaserTest, TheViewWritesItsPriceText) {
    Connect({{"com.t.starter", {"4,99 €", "EUR", true}}});
    Build();
    E().StepFrames(2);
    // Key 7 is available in the store and shows its text. Key 9 has a row but no store product, so
    // it falls back to the catalogue's price. Key 5 has no row, and the "?" placeholder gives way
    // to an empty text.
    for (int key : {7, 9, 5}) {
        SCOPED_TRACE(key);
        engine::GameObject* go = engine::ui::CreateUIObject("View");
        // Inactive until the key and both texts are set, so the view starts with them in place.
        go->SetActive(false);
        auto* view = go->AddComponent<ZorvanSdk::InAppShopItemView>();
        view->key = key;
        view->textPrice = engine::ui::CreateText("Price", go, "?", 20);
        view->textPrice2 = engine::ui::CreateText("Price2", go, "?", 20);
        go->SetActive(true);
        E().StepFrames(1);
        const std::string expected = key == 7 ? "4,99 €" : key == 9 ? "$4.99" : "";
        EXPECT_EQ(view->textPrice->text(), expected);
        EXPECT_EQ(view->textPrice2->text(), expected);
    }
}

TEST_F(PurchaserTest, TheAvailableScriptWaitsForTheStoreAndShowsOnlyAvailableItems) {
    // The second product is known to the store but not available, which separates being connected
    // from being on sale.
    Connect({{"com.t.starter", {"4,99 €", "EUR", true}}, {"com.t.compact", {"4,99 €", "EUR", false}}});
    // Built here without the frame that Build() steps, so that the scripts exist before the store
    // connects and their first check finds it unconnected.
    kernelRoot = ZorvanSdk::CreateKernelObject([&](engine::GameObject* root) {
        shop = engine::GameObject::Create("Purchaser", root)->AddComponent<Purchaser>();
        shop->storeProductDescriptors = {Row(7, "com.t.starter", 4.99f), Row(9, "com.t.compact", 4.99f)};
    });
    auto* starter = engine::GameObject::Create("Starter")->AddComponent<ZorvanSdk::InAppAvailableScript>();
    starter->itemKey = 7;
    auto* compact = engine::GameObject::Create("Compact")->AddComponent<ZorvanSdk::InAppAvailableScript>();
    compact->itemKey = 9;
    engine::LogCapture cap;
    E().StepFrames(1);
    EXPECT_TRUE(cap.Has("InAppAvailableScript(purchaser.IsInitialized() && purchaser.IsItemAvailable(itemKey):False"));
    EXPECT_FALSE(starter->gameObject()->activeSelf()) << "hidden until the store connects";
    EXPECT_FALSE(compact->gameObject()->activeSelf());
    // Both objects are inactive by now, yet the available one comes back, so the wait has to go on
    // while its own object is switched off.
    E().StepFrames(2);
    EXPECT_TRUE(services::Store::IsConnected());
    EXPECT_TRUE(starter->gameObject()->activeSelf());
    EXPECT_FALSE(compact->gameObject()->activeSelf());
}

TEST_F(PurchaserTest, TheShippedCatalogueNamesEveryPackWithTheShopTablesPrices) {
    // Reads the shipped assets themselves, so a price changed in the catalogue or in the shop
    // table alone fails here.
    const std::string root = CURBSIDE_ASSETS_DIR;
    auto catalogue = ZorvanSdk::ParsePurchaserCatalogue(ReadFile(root + "/sdk/Purchaser.json"), "Purchaser.json",
                                                        "com.zorvan.curbside");
    ASSERT_TRUE(catalogue);
    ASSERT_EQ(catalogue->rows.size(), 15u);
    const nlohmann::json shopTable = engine::ParseJson(ReadFile(root + "/SO/ShopSO.json")).value;
    std::set<std::string> ids;
    for (int key = 0; key < 15; ++key) {
        SCOPED_TRACE(key);
        const StoreProductDescriptor& row = catalogue->rows[key];
        // Row order matters too: the row at index n must carry key n, from 0 to 14.
        EXPECT_EQ(row.key, key);
        // rfind from position 0 returning 0 means that the id starts with this prefix.
        EXPECT_EQ(row.StoreProductId().rfind("com.zorvan.curbside.", 0), 0u);
        EXPECT_EQ(row.storeProductId_ios, row.storeProductId);
        ids.insert(row.storeProductId);
        for (const auto& pack : shopTable["packs"])
            if (pack["key"] == key) {
                EXPECT_FLOAT_EQ(row.price, pack["costValue"].get<float>());
            }
    }
    // The set drops repeats, so 15 ids for 15 rows means that no two packs share one.
    EXPECT_EQ(ids.size(), 15u) << "one product per pack";
}

TEST_F(PurchaserTest, CatalogueBadInput) {
    engine::LogCapture cap;
    // Four entries give three rows: the one without a key is dropped, while the repeated key 1 is
    // kept with a warning. The prices -2 and "cheap" are the two read as 0.
    auto c = ZorvanSdk::ParsePurchaserCatalogue(
        R"({"products": [{"key": 1, "suffix": "a", "price": -2}, {"key": 1, "suffix": "b", "price": 3},
                         {"key": 2, "price": "cheap"}, {"suffix": "nokey"}]})",
        "t.json", "app");
    ASSERT_TRUE(c);
    ASSERT_EQ(c->rows.size(), 3u);
    EXPECT_EQ(c->rows[0].price, 0.0f);
    EXPECT_EQ(c->rows[0].StoreProductId(), "app.a");
    EXPECT_EQ(c->rows[2].price, 0.0f);
    EXPECT_EQ(cap.Count("read as 0"), 2);
    EXPECT_TRUE(cap.Has("repeats key 1"));
    EXPECT_TRUE(cap.Has("no whole-number key"));
    // Text that is not valid JSON gives no catalogue at all, whereas a bad entry costs at most its
    // own row.
    EXPECT_FALSE(ZorvanSdk::ParsePurchaserCatalogue("{", "t.json", "app"));

    Build();
    shop->storeProductDescriptors = c->rows;
    // Key 1 stands twice, priced 0 and 3. The lookup stops at the first, and a whole amount is
    // written without decimals.
    EXPECT_EQ(shop->GetPriceText(1), "$0") << "the first row serves";

    // No resource: a line naming it, no rows, grants still work.
    const std::string savedRoot = engine::Resources::Root();
    // Points the resources at a folder without a catalogue for this one call. The root is global,
    // so it is put back before anything else can read from it.
    engine::Resources::SetRoot(Folder().string());
    EXPECT_FALSE(shop->LoadCatalogue());
    engine::Resources::SetRoot(savedRoot);
    EXPECT_TRUE(cap.Has("no catalogue resource sdk/Purchaser"));
    // The failed load also clears the rows assigned above instead of leaving them in place.
    EXPECT_TRUE(shop->StoreProductDescriptors().empty());
    bool granted = false;
    shop->GrantItem(3, [&](bool ok) { granted = ok; });
    EXPECT_TRUE(granted);
}

TEST_F(PurchaserTest, TheStoreFile) {
    engine::LogCapture cap;
    // An array instead of an object, a wrong value and a missing file: each is rejected with one
    // log line and leaves the store unconnected.
    EXPECT_FALSE(services::Store::UseJson("[1]", "bad.json"));
    EXPECT_FALSE(services::Store::UseJson(R"({"purchases": "maybe"})", "bad.json"));
    EXPECT_FALSE(services::Store::UseFile((Folder() / "missing.json").string()));
    EXPECT_EQ(cap.Count("the store stays unconnected"), 3);
    EXPECT_FALSE(services::Store::Settings().connected);
    bool confirmed = false;
    // An unconnected store confirms purchases at once, which is why the grant tests above succeed
    // without calling Connect().
    services::Store::Purchase("x", [&](bool ok) { confirmed = ok; });
    EXPECT_TRUE(confirmed) << "purchases are confirmed";

    ASSERT_TRUE(services::Store::UseJson(
        R"({"connected": true, "products": {"p": {"price": "4,99 €", "currency": "EUR", "available": true}},
            "purchases": "fail"})",
        "good.json"));
    bool connected = false;
    // The connection arrives on a later frame. Until then a product lookup gives null, even for a
    // product in the settings, so callers have to check.
    services::Store::Initialize([&] { connected = true; });
    EXPECT_FALSE(services::Store::IsConnected());
    EXPECT_EQ(services::Store::Product("p"), nullptr) << "no products before it connects";
    E().StepFrames(2);
    EXPECT_TRUE(connected);
    ASSERT_NE(services::Store::Product("p"), nullptr);
    EXPECT_EQ(services::Store::Product("p")->price, "4,99 €");
    // The variable is still true from the purchase above, so false here proves that the callback
    // ran and brought the refusal.
    services::Store::Purchase("p", [&](bool ok) { confirmed = ok; });
    EXPECT_FALSE(confirmed);
}

}  // namespace
