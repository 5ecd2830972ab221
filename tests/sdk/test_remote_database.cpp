/*
 * Checks how a remote JSON text replaces fields of a configuration table without touching the
 * table itself. Ready puts a text into the local client and marks remote configuration as ready;
 * Build then activates a kernel that holds the table and its override, and Kernel::GetDatabase
 * shows which object is served. The text is also kept in PlayerPrefs, which carries it over a
 * restart. Ready must therefore run before Build, and pointer identity tells the original from a
 * copy.
 */
#include <gtest/gtest.h>

#include "SdkFixture.h"
#include "platform/engine/Log.h"
#include "platform/services/RemoteConfigClient.h"
#include "sdk/Kernel.h"
#include "sdk/RemoteLoadDatabase/BaseRemoteDatabase.h"
#include "sdk/Services/FireBaseController.h"
#include "sdk/Services/SharedRemoteConfigController.h"

using namespace ZorvanSdk;
using engine::GameObject;
using engine::LogCapture;
using services::RemoteConfig;

namespace {

// A three-field table of the tests' own.
struct ShopTable : ConfigurationAsset {
    ENGINE_TYPE_TAG(ShopTable, ConfigurationAsset, "Tests.ShopTable")
public:
    // The tests' remote texts use other values than these, so a field that was not overwritten can
    // be recognised.
    int coins = 5;
    std::string title = "Shop";
    std::vector<int> prices{1, 2};

    // Only the fields present are replaced, and unknown ones are ignored. A value of the wrong
    // type throws from get after earlier fields were already written: {"coins":7,"title":3} leaves
    // coins at 7. An array contains no key, so "[1,2]" passes through here unchanged and has to be
    // refused by the caller.
    void FromJsonOverwrite(const nlohmann::json& j) {
        if (j.contains("coins")) coins = j.at("coins").get<int>();
        if (j.contains("title")) title = j.at("title").get<std::string>();
        if (j.contains("prices")) prices = j.at("prices").get<std::vector<int>>();
    }
};
struct OtherTable : ConfigurationAsset {
    ENGINE_TYPE_TAG(OtherTable, ConfigurationAsset, "Tests.OtherTable")
};
// Converts to ShopTable in C++ but carries its own type tag, which lets a test tell an exact match
// from a mere base class match.
struct DerivedShopTable : ShopTable {
    ENGINE_TYPE_TAG(DerivedShopTable, ShopTable, "Tests.DerivedShopTable")
};

struct ShopOverride : BaseRemoteDatabase<ShopTable> {
    int updates = 0;
};

struct UpdateCountingKernel : Kernel {
    int updates = 0;
    void OnUpdateRemote(const engine::TypeTag&) override { ++updates; }
};

class RemoteDatabaseTest : public sdktest::SdkTest {
protected:
    // Held by the fixture, so the same object outlives each Restart and its address stays
    // comparable.
    std::shared_ptr<ShopTable> asset = std::make_shared<ShopTable>();
    ShopOverride* over = nullptr;

    // A kernel holding the table and its override, as a scene would.
    void Build() {
        over = GameObject::Create("ShopOverride")->AddComponent<ShopOverride>();
        over->remoteKey = RemoteConfigDatabaseKey::shop_database;
        GameObject* root = GameObject::Create("Kernel");
        // Inactive until both lists are filled, because the kernel reads them when it is
        // activated.
        root->SetActive(false);
        Kernel* k = root->AddComponent<Kernel>();
        k->databases = {asset};
        k->remoteDatabases = {over};
        root->SetActive(true);
    }
    // Remote configuration ready, with (or without) a value for shop_database.
    void Ready(const std::optional<std::string>& remote) {
        auto* local = RemoteConfig::Local();
        if (remote)
            local->SetServerValue("shop_database", *remote);
        else
            local->RemoveServerValue("shop_database");
        // The fetch answers on a later frame, so a frame must pass before Activate can take the
        // value over. The two flags below are set by hand, since no controller ran this fetch.
        local->FetchAsync(0, {});
        E().StepFrames(1);
        local->Activate();
        SharedRemoteConfigController::FetchStatus = ConfigFetchStatus::Fetched;
        FireBaseController::FireBaseRemoteReady = true;
    }
    // The fallback text makes a missing key distinguishable from a stored empty one.
    std::string Stored() { return engine::PlayerPrefs::GetString("shop_database", "<none>"); }
};

// Not ready, the stored text decides; ready, the remote text does and is stored in its place.
// Ready without a remote text, the stored one is deleted and the asset itself is served.
TEST_F(RemoteDatabaseTest, LoadRemoteFollowsTheStateTable) {
    struct Row {
        const char* name;
        bool ready;
        std::optional<std::string> remote;
        std::optional<std::string> stored;
        std::optional<int> servedCoins;  // none: the asset itself
        std::string storedAfter;
    };
    const Row rows[] = {
        {"not ready, nothing stored", false, R"({"coins":7})", std::nullopt, std::nullopt, "<none>"},
        {"not ready, stored", false, R"({"coins":7})", R"({"coins":8})", 8, R"({"coins":8})"},
        {"ready, same text", true, R"({"coins":8})", R"({"coins":8})", 8, R"({"coins":8})"},
        {"ready, different text", true, R"({"coins":9})", R"({"coins":8})", 9, R"({"coins":9})"},
        {"ready, no remote text", true, std::nullopt, R"({"coins":8})", std::nullopt, "<none>"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Restart();
        engine::PlayerPrefs::DeleteAll();
        if (r.stored) engine::PlayerPrefs::SetString("shop_database", *r.stored);
        if (r.ready) Ready(r.remote);
        else RemoteConfig::Local()->SetServerValue("shop_database", *r.remote);  // never fetched
        Build();
        ShopTable* served = Kernel::GetDatabase<ShopTable>();
        ASSERT_NE(served, nullptr);
        if (r.servedCoins) {
            // A different address proves that a copy was served.
            EXPECT_NE(served, asset.get());
            EXPECT_EQ(served->coins, *r.servedCoins);
        } else {
            EXPECT_EQ(served, asset.get());
        }
        EXPECT_EQ(Stored(), r.storedAfter);
    }
}

TEST_F(RemoteDatabaseTest, OneChangedFieldSurvivesARestartOfflineAndGoesWithTheKey) {
    Ready(R"({"title":"Sale","unknown":1})");
    Build();
    ShopTable* served = Kernel::GetDatabase<ShopTable>();
    ASSERT_NE(served, asset.get());
    EXPECT_EQ(served->title, "Sale");
    EXPECT_EQ(served->coins, asset->coins);
    EXPECT_EQ(served->prices, asset->prices);
    EXPECT_EQ(asset->title, "Shop");  // the asset itself is untouched

    // PlayerPrefs are not cleared here, so the text stored by the first run is still there.
    Restart();  // offline: the stored text serves
    Build();
    served = Kernel::GetDatabase<ShopTable>();
    ASSERT_NE(served, asset.get());
    EXPECT_EQ(served->title, "Sale");

    Restart();  // the key is gone from remote configuration
    Ready(std::nullopt);
    Build();
    EXPECT_EQ(Kernel::GetDatabase<ShopTable>(), asset.get());
    EXPECT_EQ(Stored(), "<none>");
}

TEST_F(RemoteDatabaseTest, ATextThatDoesNotFitServesTheAssetWithOneLine) {
    // "coins" fits and comes first; "title" does not: no half-made copy is handed out.
    for (const char* text : {R"({"coins":7,"title":3})", "not json", "[1,2]", R"({"prices":"x"})"}) {
        SCOPED_TRACE(text);
        Restart();
        Ready(text);
        LogCapture log;
        Build();
        EXPECT_EQ(Kernel::GetDatabase<ShopTable>(), asset.get());
        // The 7 that did fit must not have reached the asset.
        EXPECT_EQ(asset->coins, 5);
        EXPECT_EQ(log.Count("RemoteDatabase shop_database: "), 1);
        EXPECT_EQ(Stored(), text);  // kept: a fixed remote value replaces it
    }
}

TEST_F(RemoteDatabaseTest, RegisterKeepsOnlyAnExactTypeAndTheKernelHearsOfTheCopy) {
    auto over2 = GameObject::Create("O")->AddComponent<ShopOverride>();
    auto derived = std::make_shared<DerivedShopTable>();
    over2->Register(asset);
    over2->Register(std::make_shared<OtherTable>());
    // Registered last, it must neither replace the first table nor be taken beside it.
    over2->Register(derived);
    // Remote configuration is not ready yet, so LoadRemote works from this stored text. The
    // override's remoteKey was left at its initial value, whose name is the key used here.
    engine::PlayerPrefs::SetString("game_setting", R"({"coins":1})");
    over2->LoadRemote();
    ASSERT_TRUE(over2->RemoteDatabase);
    EXPECT_EQ(over2->RemoteDatabase->GetType().shortName, std::string("ShopTable"));  // a copy of the first
    EXPECT_EQ(over2->GetDatabaseType().shortName, std::string("ShopTable"));
    // Clear also deletes the stored text, not just the copy.
    over2->Clear();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("game_setting"));

    Ready(R"({"coins":3})");
    over = GameObject::Create("ShopOverride")->AddComponent<ShopOverride>();
    over->remoteKey = RemoteConfigDatabaseKey::shop_database;
    GameObject* root = GameObject::Create("Kernel");
    root->SetActive(false);
    auto* k = root->AddComponent<UpdateCountingKernel>();
    k->databases = {asset};
    k->remoteDatabases = {over};
    root->SetActive(true);
    // One table with one override leads to a single notification.
    EXPECT_EQ(k->updates, 1);
}

}  // namespace
