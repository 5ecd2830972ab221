// The coin counter, the reward items' coin fly-out and the shop packs' claims in the
// game's own scene on a fake clock.
#include "tests/endpopups/SceneFixture.h"

#include <functional>

#include "game/Managers/BoosterManager.h"
#include "game/Managers/CanvasManager.h"
#include "game/Managers/DataManager.h"
#include "game/Managers/HomeManager.h"
#include "game/Managers/IAPManager.h"
#include "game/Managers/SOManager.h"
#include "game/PopupFactory/PopupConfig.h"
#include "game/UI/PlayEffect.h"
#include "game/UI/UICurrency.h"
#include "game/UI/UIReward.h"
#include "platform/engine/Log.h"
#include "platform/engine/Pool.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Effects.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "sdk/Services/Purchaser.h"
#include "tests/support/AnalyticsSupport.h"

namespace {

using game::RewardID;
using game::ShopItemKey;

// Opens the real level scene for each test and counts how often the coin counter is released.
// Helpers install the shop service, spawn reward items and read booster stock.
class ShopScene : public endtest::SceneTest {
public:
    // Writes levels 1 to 3 before opening, so the scene finds a playable one whichever of them is
    // asked for. The subscription comes after opening and the first second, so releases raised
    // during start-up are not counted.
    void OpenLevel(int level = 2) {
        for (int n = 1; n <= 3; ++n) WinnableLevel(n, {game::ObjectColor::Blue, game::ObjectColor::Green});
        options.level = level;
        Open();
        E().StepSeconds(1);
        vars.OnUpdateCoinText.Subscribe([this](bool v) { releases += v ? 1 : 0; });
    }
    // The kit's kernel with the shop-item service over the shipped catalogue.
    ZorvanSdk::Purchaser* InstallShop() {
        // Filled in by the lambda, so the kernel callback has to run before CreateKernelObject
        // returns for the caller to get a service.
        ZorvanSdk::Purchaser* shop = nullptr;
        ZorvanSdk::CreateKernelObject([&](engine::GameObject* root) { shop = ZorvanSdk::AddPurchaser(root); });
        ZorvanSdk::ZorvanAnalyticTracker::FirebaseReady = true;
        ZorvanSdk::FireBaseController::DependencyStatusAvailable = true;
        return shop;
    }
    int Shown() const { return Counter()->shown(); }
    // Takes the item from the pool, under the popup canvas, and initialises it as a popup would.
    // The object belongs to the pool: hand it back with Despawn, do not delete it.
    game::UIReward* Item(RewardID id, int amount) {
        engine::GameObject* go = engine::ObjectPool::Get().Spawn(
            game::UIReward::kTemplate, {0, 0, 0}, engine::SpawnRotation::Identity,
            game::CanvasManager::Instance()->CanvasPopup()->gameObject());
        auto* item = go->GetComponent<game::UIReward>();
        item->Init(id, game::SOManager::Instance()->GetRewardSprite(id), amount);
        return item;
    }
    // A booster without an entry in the player's data counts as 0, so callers can compare amounts
    // before and after a grant.
    int Stock(game::BoosterType t) const {
        const game::Booster* b = game::DataManager::Instance()->playerData.FindBooster(t);
        return b ? b->amount : 0;
    }
    // Counts only raises of true, the signal that ends a hold on the counter.
    int releases = 0;
};

// Runs scripted sequences of coin changes and checks the number on the counter after each. The
// count-up takes about half a second, so a check at 0.25 s accepts a range strictly between the
// ends, and a later one asks for the exact total.
TEST_F(ShopScene, CounterTimelines) {
    struct Step {
        std::function<void(ShopScene&)> act;
        double wait;
        // Both ends are included. Equal values demand an exact number, while 1 to 399 means
        // "moving, but not there yet" for a gain of 400.
        int lo, hi;  // the number shown afterwards, relative to the coins at the start
    };
    // Passing false adds the coins to the total but leaves the counter where it is until a
    // release.
    auto hold = [](int v) { return [v](ShopScene&) { game::DataManager::Instance()->ChangeCoin(v, false); }; };
    // Writes the coin variable directly, which starts the count-up without a release.
    auto add = [](int v) { return [v](ShopScene& s) { s.vars.coin = s.vars.coin.Value() + v; }; };
    auto release = [](ShopScene& s) { s.vars.OnUpdateCoinText.Raise(true); };
    auto wait = [](ShopScene&) {};
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Traced for the first case: 400 coins are held for 0.6 s and the counter stays at +0. The
    // release alone still shows +0, 0.25 s later it is somewhere from +1 to +399, and after 0.55 s
    // in all it reads +400. In the overlapping case the second 100 arrives at 0.2 s, during the
    // first count, and both must finish on +200.
    const Case cases[] = {
        {"hold, +400, release: counts from the number shown",
         {{hold(400), 0.6, 0, 0}, {release, 0, 0, 0}, {wait, 0.25, 1, 399}, {wait, 0.3, 400, 400}}},
        {"two changes while not held each count from the value before",
         {{add(50), 0.25, 1, 49}, {wait, 0.3, 50, 50}, {add(30), 0, 50, 50}, {wait, 0.25, 51, 79}, {wait, 0.3, 80, 80}}},
        {"re-enabled after a hold: the true value at once",
         {{hold(400), 0.1, 0, 0},
          {[](ShopScene& s) { s.Counter()->gameObject()->SetActive(false); }, 0, 0, 0},
          {[](ShopScene& s) { s.Counter()->gameObject()->SetActive(true); }, 0, 400, 400},
          {add(10), 0.6, 410, 410}}},
        {"overlapping count-ups end on the true total",
         {{add(100), 0.2, 1, 99}, {add(100), 0.2, 1, 199}, {wait, 0.5, 200, 200}}},
        {"a shown text that is no number counts from the value before",
         {{hold(400), 0.1, 0, 0},
          {[](ShopScene& s) {
               s.Counter()->valueText->SetText("?");
               s.vars.OnUpdateCoinText.Raise(true);
           },
           0, 0, 0},
          {wait, 0.6, 400, 400}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh scene, so a hold or a running count-up cannot leak into the next.
        Restart();
        OpenLevel();
        ASSERT_NE(Counter(), nullptr);
        const int start = vars.coin.Value();
        ASSERT_EQ(Shown(), start);
        int i = 0;
        for (const Step& s : c.steps) {
            SCOPED_TRACE(i++);
            // The order is act, wait, check. With a wait of 0 the check sees what the action did
            // by itself, before the count-up has had time to move.
            s.act(*this);
            E().StepSeconds(s.wait);
            EXPECT_GE(Shown() - start, s.lo);
            EXPECT_LE(Shown() - start, s.hi);
        }
    }
}

// The counter normally overrides sorting, between the in-game canvas and the popup canvas. Forcus
// gives up the override so that it takes the popup canvas's order, and UnForcus restores it.
TEST_F(ShopScene, TheCounterSitsTopRightAboveCoinPopupsAndBelowOthers) {
    OpenLevel();
    game::UICoin* coin = Counter();
    ASSERT_NE(coin, nullptr);
    // Looked up by path as a player's tap would be, which ties the object's name and place in the
    // scene to the field used by the code.
    EXPECT_EQ(engine::ui::UiTest::Find("UICoin/BtnMore"), coin->moreBtn->gameObject());
    EXPECT_TRUE(coin->canvas->overrideSorting());
    EXPECT_LT(coin->canvas->sortingOrder(), game::CanvasManager::Instance()->CanvasPopup()->sortingOrder());
    EXPECT_GT(coin->canvas->sortingOrder(), game::CanvasManager::Instance()->canvasIngame->sortingOrder());
    coin->Forcus();  // drawn in the popup canvas after the screens
    EXPECT_FALSE(coin->canvas->overrideSorting());
    EXPECT_EQ(coin->canvas->effectiveSortingOrder(), game::CanvasManager::Instance()->CanvasPopup()->sortingOrder());
    coin->UnForcus();
    EXPECT_TRUE(coin->canvas->overrideSorting());
    EXPECT_NE(coin->icon->gameObject()->GetComponent<game::PlayEffect>(), nullptr);
}

// Presses the plus button in the states that decide what it does: ignored on level 1 and under the
// win popup, the shop popup during a level, and the shop panel at home.
TEST_F(ShopScene, PlusButton) {
    struct Case {
        const char* name;
        int level;
        game::GameState state;
        bool winOnTop;
        // "PopupShop" expects the popup alone. "Shop panel" expects both the panel and the popup.
        const char* line;  // "" when nothing happens
    };
    const Case cases[] = {
        {"level 1", 1, game::GameState::Ingame, false, ""},
        {"the win popup on top", 2, game::GameState::Ingame, true, ""},
        {"in a level: the shop", 2, game::GameState::Ingame, false, "PopupShop"},
        {"home: the shop panel", 2, game::GameState::Home, false, "Shop panel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        OpenLevel(c.level);
        // The level-start popups, then the passengers' walk-in, cover the counter.
        ASSERT_TRUE(StepUntil([&] { return Stack()->Stack().empty() && !vars.isBlockInteract.Value(); }, 10));
        if (c.winOnTop) {
            Stack()->QueuePush(game::PopupConfig::PopupWin);
            E().StepSeconds(0.5);
        }
        // Set only after the opening popups have gone, so the level's own start-up has finished by
        // the time the state changes.
        vars.gameState = c.state;
        if (c.state == game::GameState::Home) {  // the home screen's starter offer covers the counter
            E().StepSeconds(0.5);
            Stack()->QueuePopAll();
            E().StepSeconds(0.5);
        }
        engine::LogCapture cap;
        if (c.winOnTop)
            Counter()->DoMoreAction();  // the win popup keeps the counter above it, but take no chances on taps
        else
            ASSERT_TRUE(engine::ui::UiTest::Click("UICoin/BtnMore"));
        // Two frames let the pushed screen appear on the stack before it is looked up.
        E().StepFrames(2);
        const bool shop = Stack()->GetScreen(game::PopupConfig::PopupShop) != nullptr;
        game::HomeManager* home = game::HomeManager::Instance();
        // The null check matters for the cases that have no home manager, where the panel simply
        // counts as not open.
        const bool panel = home && home->curPanel == game::HomeBtnType::Shop;
        // At home the shop tab of the bottom bar pushes the shop popup too.
        EXPECT_EQ(shop, std::string(c.line) == "PopupShop" || std::string(c.line) == "Shop panel");
        EXPECT_EQ(panel, std::string(c.line) == "Shop panel");
    }
}

// A coin item shows a bare number that counts up from 0. Other items show "x" and the amount, and
// a single one hides its text because the icon says enough.
TEST_F(ShopScene, RewardItemInit) {
    OpenLevel();
    struct Case {
        RewardID id;
        int amount;
        bool shown;
        std::string text;
        engine::Vec2 at;
    };
    // The empty text and position in the last row are placeholders: a hidden label is not
    // compared.
    const Case cases[] = {{RewardID::coin, 400, true, "400", {0, 5}},
                          {RewardID::magnet, 3, true, "x3", {100, 5}},
                          {RewardID::magnet, 1, false, "", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        game::UIReward* item = Item(c.id, c.amount);
        EXPECT_EQ(item->rewardID(), c.id);
        EXPECT_EQ(item->icon->sprite(), game::SOManager::Instance()->GetRewardSprite(c.id));
        if (c.id == RewardID::coin) {
            EXPECT_EQ(item->amountText->text(), "0");
            E().StepSeconds(0.25);
            // Halfway through, the label must be between 0 and the amount. A label that is not a
            // number reads as -1 and fails.
            const int mid = item->amountText->GetInt(-1);
            EXPECT_GT(mid, 0);
            EXPECT_LT(mid, c.amount);
            engine::Time::SetTimeScale(0);  // unscaled: counts on while a popup pauses the level
            E().StepSeconds(0.3);
            // Restored inside the branch, so the remaining rows and the scene run at normal speed.
            engine::Time::SetTimeScale(1);
        }
        EXPECT_EQ(item->amountText->gameObject()->activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(item->amountText->text(), c.text);
            EXPECT_EQ(item->amountText->rectTransform()->anchoredPosition(), c.at);
        }
        // Handed back so the pool can reuse the object for the next row. Init must therefore
        // overwrite what the coin row left behind, such as its text position.
        engine::ObjectPool::Get().Despawn(item->gameObject());
    }
    EXPECT_EQ(game::SOManager::Instance()->GetRewardSprite(RewardID::live), "star") << "every id has an icon";
}

// Follows ten coins from the item to the counter with the game paused. The first to land releases
// the counter and starts the sparkle; the other nine only return to the pool.
TEST_F(ShopScene, FlyCoinOutlivesItsItemAndReleasesOnce) {
    OpenLevel();
    engine::ObjectPool& pool = engine::ObjectPool::Get();
    engine::ui::UIParticle* sparkle = Counter()->icon->gameObject()->GetComponent<game::PlayEffect>()->effect;
    // Adds the coins while holding the counter, so the shown number stays put until a coin lands.
    game::DataManager::Instance()->ChangeCoin(400, false);
    const int before = Shown();

    game::UIReward* item = Item(RewardID::coin, 400);
    engine::Time::SetTimeScale(0);  // a popup pauses the level: the flight runs on unscaled time
    item->FlyCoin(&item->transform(), Counter()->GetIconTrf());
    pool.Despawn(item->gameObject());  // what the reward popup does right after
    // Counts active coins on the popup canvas. They must be there although the item that launched
    // them has already been despawned, so they cannot be its children.
    int out = 0;
    for (const auto& ch : game::CanvasManager::Instance()->CanvasPopup()->gameObject()->children())
        out += ch->name() == "RewardCoin" && ch->activeSelf() ? 1 : 0;
    EXPECT_EQ(out, 10);

    // The checks sit just before and just after the landings: 0.80 and 0.84 s around the first at
    // 0.82, then 1.25 and 1.29 s around the last at 1.27.
    E().StepSeconds(0.8);
    EXPECT_EQ(releases, 0);
    EXPECT_EQ(Shown(), before);
    EXPECT_FALSE(sparkle->isPlaying());
    E().StepSeconds(0.04);  // the first coin lands at 0.82 s
    EXPECT_EQ(releases, 1);
    EXPECT_TRUE(sparkle->isPlaying());
    // A landed coin goes back to the pool, so the parked count is the number of coins that have
    // arrived.
    EXPECT_EQ(pool.ParkedCount(game::UIReward::kCoinTemplate), 1);
    E().StepSeconds(0.41);
    EXPECT_LT(pool.ParkedCount(game::UIReward::kCoinTemplate), 10);
    E().StepSeconds(0.04);  // the last at 1.27 s
    EXPECT_EQ(pool.ParkedCount(game::UIReward::kCoinTemplate), 10);
    EXPECT_EQ(releases, 1);
    // The sparkle started at about 0.82 s, so at 1.29 s it has played for roughly 0.47 s. A
    // restart by the last coin would leave it near 0.02 s.
    EXPECT_GT(sparkle->time(), 0.4f) << "played once, not again by later coins";
    // Gives the count-up that began with the first landing time to reach the true total.
    E().StepSeconds(0.5);
    EXPECT_EQ(Shown(), vars.coin.Value());
    engine::Time::SetTimeScale(1);

    // A non-coin item: nothing spawns, nothing plays.
    game::UIReward* magnet = Item(RewardID::magnet, 2);
    magnet->FlyCoin(&magnet->transform(), Counter()->GetIconTrf());
    E().StepSeconds(1.5);
    // The ten parked coins are those of the first flight; the magnet adds no coins and no release.
    EXPECT_EQ(pool.ParkedCount(game::UIReward::kCoinTemplate), 10);
    EXPECT_EQ(releases, 1);
}

// The release must happen even when the flight cannot, or the counter would stay held on an old
// number.
TEST_F(ShopScene, FlyCoinWithAMissingEnd) {
    OpenLevel();
    // No start: nothing spawns and the hold ends at once.
    game::DataManager::Instance()->ChangeCoin(100, false);
    game::UIReward* item = Item(RewardID::coin, 100);
    item->FlyCoin(nullptr, Counter()->GetIconTrf());
    // Checked without stepping a frame: the release happens inside the call.
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(engine::ObjectPool::Get().ParkedCount(game::UIReward::kCoinTemplate), 0);

    // The target gone before the coins set off: they go back and the first still releases.
    engine::GameObject* target = engine::ui::CreateUIObject("Target", game::CanvasManager::Instance()->CanvasPopup()->gameObject());
    game::DataManager::Instance()->ChangeCoin(100, false);
    item->FlyCoin(&item->transform(), &target->transform());
    // Destroyed right after the launch, so the coins are already spawned but have not set off when
    // their target disappears.
    engine::GameObject::Destroy(target);
    E().StepSeconds(0.35);
    // One more than before, not ten more: only the first coin releases here too.
    EXPECT_EQ(releases, 2);
    EXPECT_EQ(engine::ObjectPool::Get().ParkedCount(game::UIReward::kCoinTemplate), 10);
    E().StepSeconds(0.6);
    EXPECT_EQ(Shown(), vars.coin.Value());
}

// Claims one reward of each kind and compares coins, all four booster stocks and the earn log
// before and after.
TEST_F(ShopScene, ClaimGrantsEachRewardAndLogsItsEarning) {
    OpenLevel();
    ZorvanSdk::Purchaser* shop = InstallShop();
    ASSERT_EQ(shop->StoreProductDescriptors().size(), 15u);
    game::DataManager* data = game::DataManager::Instance();
    data->playerData.saveLevelData.currentLevel = 6;
    struct Case {
        game::Reward reward;
        // The logged name is the booster's own, so the shuffer_car reward is expected as
        // "shuffle_car". Rows with an empty name also expect coins and stocks to stay as they
        // were.
        std::string name, type;  // the earn log; "" when none
        bool spendItem;          // carries the spend item
    };
    using game::RewardType;
    const Case cases[] = {
        {{RewardID::noAds, RewardType::noAds, 1}, "noAds", "noAds", true},
        {{RewardID::coin, RewardType::currency, 500}, "coin", "currency", true},
        {{RewardID::shuffer_car, RewardType::booster, 2}, "shuffle_car", "booster", false},
        {{RewardID::sorting_guest, RewardType::booster, 3}, "sorting_guest", "booster", false},
        {{RewardID::parking_vip, RewardType::booster, 4}, "parking_vip", "booster", false},
        {{RewardID::magnet, RewardType::booster, 5}, "magnet", "booster", false},
        {{RewardID::noAds24h, RewardType::noAds, 1}, "", "", false},
        {{RewardID::live, RewardType::currency, 1}, "", "", false},
        {{RewardID::unlimitedLives, RewardType::currency, 1}, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(game::EnumName(c.reward.id));
        const int coins = vars.coin.Value();
        // All four stocks are noted, so a grant that lands on the wrong booster shows up as well
        // as one that is absent.
        const std::map<game::BoosterType, int> stock = {
            {game::BoosterType::shuffle_car, Stock(game::BoosterType::shuffle_car)},
            {game::BoosterType::sorting_guest, Stock(game::BoosterType::sorting_guest)},
            {game::BoosterType::parking_vip, Stock(game::BoosterType::parking_vip)},
            {game::BoosterType::magnet, Stock(game::BoosterType::magnet)}};
        // Events pile up over the rows, so each row checks the growth and not the total.
        const size_t earns = testsupport::Events("earn_virtual_currency").size();
        game::IAPManager::Claim(c.reward, 6, "iap", "shop", "com.x", std::string("pack"), std::string("com.x"));
        const auto after = testsupport::Events("earn_virtual_currency");
        ASSERT_EQ(after.size(), earns + (c.name.empty() ? 0 : 1));
        EXPECT_EQ(vars.coin.Value(), coins + (c.reward.id == RewardID::coin ? c.reward.amount : 0));
        for (const auto& [type, n] : stock) {
            // True for at most one booster: the one whose name matches the row's expected log
            // name.
            const bool granted = c.type == "booster" && game::EnumName(type) == c.name;
            EXPECT_EQ(Stock(type), n + (granted ? c.reward.amount : 0)) << game::EnumName(type);
        }
        // Without an earn event, after.back() would belong to an earlier row, so the parameter
        // checks must be skipped.
        if (c.name.empty()) continue;
        const auto& e = after.back();
        EXPECT_EQ(testsupport::Param(e, "virtual_currency_name"), c.name);
        EXPECT_EQ(testsupport::Param(e, "virtual_currency_type"), c.type);
        EXPECT_EQ(testsupport::Param(e, "value"), std::to_string(c.reward.id == RewardID::noAds ? 1 : c.reward.amount));
        EXPECT_EQ(testsupport::Param(e, "source"), "iap");
        EXPECT_EQ(testsupport::Param(e, "screen"), "shop");
        EXPECT_EQ(testsupport::Param(e, "placement"), "com.x");
        EXPECT_EQ(testsupport::Param(e, "level"), "6");
        // Both the spend item type and id are passed for each reward, but only the noAds and coin
        // events are expected to carry the type.
        EXPECT_EQ(testsupport::Param(e, "item_type"), c.spendItem ? "pack" : "");
        EXPECT_EQ(testsupport::Param(e, "is_first_buy"), "false");
    }
    EXPECT_TRUE(vars.isNoAds.Value());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("NoAds"), 1);
}

// Covers looking up product ids and claiming a whole pack by its key. An empty id means the
// service is absent or not initialised; no value at all means the service is ready but has no such
// row.
TEST_F(ShopScene, ClaimByKeyAndProductIds) {
    OpenLevel();
    // Not registered: "".
    EXPECT_EQ(game::IAPManager::GetProductID(ShopItemKey::StarterPack), std::optional<std::string>(""));
    ZorvanSdk::Purchaser* shop = InstallShop();
    EXPECT_EQ(game::IAPManager::GetProductID(ShopItemKey::StarterPack),
              std::optional<std::string>("com.zorvan.curbside.starterpack"));
    shop->storeProductDescriptors.pop_back();  // key 14 has no row now
    EXPECT_EQ(game::IAPManager::GetProductID(ShopItemKey::SafetyNetBundle), std::nullopt);
    shop->SetInitialized(false);
    EXPECT_EQ(game::IAPManager::GetProductID(ShopItemKey::StarterPack), std::optional<std::string>(""));
    shop->SetInitialized(true);

    game::DataManager* data = game::DataManager::Instance();
    data->playerData.saveLevelData.currentLevel = 9;
    // Two coin rewards: two adds and two logs, each with the pack's product.
    auto table = std::make_shared<game::ShopSO>(*game::SOManager::Instance()->shopSO);
    // Gives Coin1 two rewards of the same kind, 100 and 20, to show that they are granted and
    // logged one by one and not merged.
    for (game::ShopPack& p : table->packs)
        if (p.key == ShopItemKey::Coin1)
            p.rewards = {{RewardID::coin, game::RewardType::currency, 100}, {RewardID::coin, game::RewardType::currency, 20}};
    // Installs an edited copy, leaving the shipped table untouched. The pointer is shared, so the
    // later edits through table also reach the manager.
    game::SOManager::Instance()->shopSO = table;
    const int coins = vars.coin.Value();
    const size_t earns = testsupport::Events("earn_virtual_currency").size();
    game::IAPManager::Claim(ShopItemKey::Coin1, "shop", "com.zorvan.curbside.coin1", "iap");
    const auto after = testsupport::Events("earn_virtual_currency");
    ASSERT_EQ(after.size(), earns + 2);
    // 100 and 20 are both added, giving 120.
    EXPECT_EQ(vars.coin.Value(), coins + 120);
    EXPECT_EQ(testsupport::Param(after.back(), "item_type"), "pack");
    EXPECT_EQ(testsupport::Param(after.back(), "item_id"), "com.zorvan.curbside.coin1");
    // This form of Claim takes no level, so the 9 has to come from the saved level set above.
    EXPECT_EQ(testsupport::Param(after.back(), "level"), "9");

    // None (even with a row of that key) and a key missing from the table: nothing.
    std::erase_if(table->packs, [](const game::ShopPack& p) { return p.key == ShopItemKey::Coin2; });
    // Leaves a real pack stored under None, so the claim below shows that None is refused as a
    // key, not merely that no row was found.
    for (game::ShopPack& p : table->packs)
        if (p.key == ShopItemKey::Coin3) p.key = ShopItemKey::None;
    game::IAPManager::Claim(ShopItemKey::None, "shop", "x", "iap");
    game::IAPManager::Claim(ShopItemKey::Coin2, "shop", "x", "iap");
    EXPECT_EQ(vars.coin.Value(), coins + 120);
    // Still the two events from Coin1: the refused claims log nothing either.
    EXPECT_EQ(testsupport::Events("earn_virtual_currency").size(), earns + 2);
}

// Buys the starter pack through the service, then rebuilds the engine and scene to see what was
// saved. Coins, boosters, the no-ads flag, the purchase list and the revenue total must all come
// back.
TEST_F(ShopScene, ABoughtPackThroughTheServiceGrantsAndSurvivesARestart) {
    OpenLevel(1);  // the booster bar is hidden on level 1: the stock still lands in the record
    ZorvanSdk::Purchaser* shop = InstallShop();
    const int coins = vars.coin.Value();
    // The callback has to run before GrantItem returns, because the grants are checked on the next
    // lines without stepping a frame.
    shop->GrantItem(7, [](bool ok) {
        if (ok) game::IAPManager::Claim(ShopItemKey::StarterPack, "home", "starter_pack", "iap");
    });
    EXPECT_EQ(vars.coin.Value(), coins + 2000);
    // One magnet in stock at the start plus two from the pack.
    EXPECT_EQ(Stock(game::BoosterType::magnet), 1 + 2);
    EXPECT_TRUE(vars.isNoAds.Value());
    EXPECT_EQ(shop->GetListPurchased(), std::vector<int>{7});
    EXPECT_NEAR(ZorvanSdk::BasePurchaser::zv_ltv_iap(), 4.99f, 1e-4);

    // The same preferences in a new scene and kit.
    engine_.reset();
    // Comes between destroying the old engine and creating the new one, so state held in static
    // variables cannot pass for saved data.
    ZorvanSdk::ResetProcessState();
    engine::Input::Reset();
    engine_ = std::make_unique<engine::Engine>(std::make_unique<engine::FakeClock>());
    // The screen size belongs to the engine's UI system, so the new engine needs it set again
    // before the scene opens.
    engine_->System<engine::ui::UiSystem>().SetScreenSize(540, 960);
    OpenLevel(2);
    shop = InstallShop();
    // Nothing has been granted to this new service, so the 7 can only come from the stored
    // preferences.
    EXPECT_EQ(shop->GetListPurchased(), std::vector<int>{7});
    EXPECT_NEAR(ZorvanSdk::BasePurchaser::zv_ltv_iap(), 4.99f, 1e-4);
    EXPECT_TRUE(vars.isNoAds.Value());
    EXPECT_EQ(Stock(game::BoosterType::magnet), 3);
    // The same total as before the restart: loading the purchase does not claim the pack a second
    // time.
    EXPECT_EQ(vars.coin.Value(), coins + 2000);
}

}  // namespace

namespace {

// A broken document gives no table, while a bad row costs only itself: id 99 is reported and
// skipped, and the coin row still works.
TEST(RewardTable, BadInputGivesPlainIcons) {
    engine::LogCapture cap;
    EXPECT_FALSE(game::RewardSO::Parse("[", "SO/RewardSO"));
    EXPECT_TRUE(cap.Has("SO/RewardSO"));
    auto table = game::RewardSO::Parse(R"({"rewards": [{"rewardID": 2, "icon": "coin"}, {"rewardID": 99}]})", "SO/RewardSO");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetRewardSprite(RewardID::coin), "coin");
    // An id without a row gets the plain icon instead of an empty name, so there is always
    // something to draw, and the gap is logged.
    EXPECT_EQ(table->GetRewardSprite(RewardID::magnet), game::RewardSO::kPlainIcon);
    EXPECT_TRUE(cap.Has("no icon for magnet"));
    EXPECT_TRUE(cap.Has("out of range"));
}

}  // namespace
