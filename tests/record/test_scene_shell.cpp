/*
 * Tests the start of the game and its shared services: singleton lookup, the choice between home
 * and a level, banner timing, and the booster and shop tables. Most tests set shared state first
 * (the remote value, the current level, resource files), then create a component and step the
 * engine so that its start runs. They then read what came out through the variable's listeners,
 * the recorded ad calls or the captured log. That order matters, because the opening state and the
 * tables are settled in the first frame.
 */
#include <gtest/gtest.h>

#include "RecordFixture.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/SOManager.h"
#include "platform/engine/Log.h"
#include "platform/services/RemoteConfigClient.h"
#include "sdk/Services/SharedRemoteConfigController.h"

using namespace engine;
using namespace game;

namespace {

class ShellTest : public record_test::RecordTest {
protected:
    // The remote "level_go_home" as a finished fetch left it; nullopt: no value at all.
    static void GoHome(std::optional<int> value) {
        if (value) services::RemoteConfig::Client().SetDefaults({{"level_go_home", int64_t{*value}}});
        // Set with or without a value, because the fetch counts as finished either way. The status
        // is static, so it is shared by everything in the process.
        ZorvanSdk::SharedRemoteConfigController::FetchStatus = ZorvanSdk::ConfigFetchStatus::FetchedFail;
    }
    // Steps one frame, so the opening state is already published on return. Subscribe and set the
    // level and remote value before calling this, or the first notification is missed.
    GameManager* MakeGame() {
        GameManager* gm = GameObject::Create("GameManager")->AddComponent<GameManager>(*vars);
        E().StepFrames(1);
        return gm;
    }
};

struct Probe : SingletonBase<Probe> {};

TEST_F(ShellTest, MissingSingletonIsLoggedEachTimeItIsAsked) {
    LogCapture cap;
    EXPECT_EQ(Probe::Instance(), nullptr);
    EXPECT_EQ(Probe::Instance(), nullptr);
    EXPECT_EQ(cap.Count("SingletoneBase<T>: Could not found GameObject of type Probe"), 2);
    // Stops the test before the list is indexed, and shows that nothing else was logged.
    ASSERT_EQ(cap.Lines().size(), 2u);
    EXPECT_EQ(cap.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(cap.Lines()[0].text, "SingletoneBase<T>: Could not found GameObject of type Probe");
}

TEST_F(ShellTest, SingletonIsFoundOnceAndForgottenWhenDestroyed) {
    GameObject* go = GameObject::Create("Probe");
    Probe* p = go->AddComponent<Probe>();
    EXPECT_EQ(Probe::Instance(), p);
    GameObject::Create("Other")->AddComponent<Probe>();
    EXPECT_EQ(Probe::Instance(), p);  // the cached one
    GameObject::Destroy(go);
    // The frame lets the destruction take effect before the next lookup.
    E().StepFrames(1);
    Probe* other = Probe::Instance();
    ASSERT_NE(other, nullptr);
    // Only the addresses are compared; p must not be dereferenced after its object was destroyed.
    EXPECT_NE(other, p);
}

TEST_F(ShellTest, OpeningModeFollowsLevelGoHome) {
    struct Row {
        std::optional<int> goHome;
        int level;
        GameState state;
    };
    // The game opens in a level only when the level is below the remote value: 4 is below 10,
    // while 10 itself already gives Home. A value of 0 or none gives Home.
    const Row rows[] = {
        {std::nullopt, 1, GameState::Home}, {0, 1, GameState::Home},   {0, 37, GameState::Home},
        {10, 4, GameState::Ingame},         {10, 10, GameState::Home}, {10, 11, GameState::Home},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "goHome " << r.goHome.value_or(-1) << " level " << r.level);
        // Each row needs a fresh game, and the remote value is set after the reset so that it
        // stands for this row alone.
        Restart();
        ZorvanSdk::ResetProcessState();
        GoHome(r.goHome);
        vars->currentLevel = r.level;
        std::vector<GameState> heard;
        vars->gameState.Subscribe([&](const GameState& s) { heard.push_back(s); });
        GameManager* gm = MakeGame();
        EXPECT_EQ(heard, (std::vector<GameState>{r.state}));
        EXPECT_EQ(gm->location, r.state == GameState::Home ? "outgame" : "ingame");
        EXPECT_EQ(gm->eScreen, r.state == GameState::Home ? EScreen::Home : EScreen::Ingame);
    }
}

// The variable already holds Home, so it passes through None first and listeners hear two changes.
// In the rows above only the chosen state is heard.
TEST_F(ShellTest, FirstStateAlwaysNotifiesEvenWhenTheVariableHeldIt) {
    vars->gameState = GameState::Home;
    std::vector<GameState> heard;
    vars->gameState.Subscribe([&](const GameState& s) { heard.push_back(s); });
    MakeGame();
    EXPECT_EQ(heard, (std::vector<GameState>{GameState::None, GameState::Home}));
}

TEST_F(ShellTest, BannerComesThreeUnscaledSecondsIntoALevelAndGoesAtHome) {
    // Level 2 is below 5, so the game opens in a level and the banner delay starts.
    GoHome(5);
    vars->currentLevel = 2;
    GameManager* gm = MakeGame();
    EXPECT_TRUE(ads->calls.empty());  // nothing hidden at once either
    Time::SetTimeScale(0);            // a paused level still gets its banner
    E().StepSeconds(2.9, 0.1);
    EXPECT_TRUE(ads->calls.empty());
    E().StepSeconds(0.2, 0.1);
    ASSERT_EQ(ads->Names(), (std::vector<std::string>{"ShowBanner"}));
    // The frame in MakeGame adds 1/60 s, and steps of 0.1 s can overshoot the due time by up to
    // one step, hence the tolerance of 0.11.
    EXPECT_NEAR(ads->calls[0].at, 3.0 + 1.0 / 60, 0.11);
    Time::SetTimeScale(1);
    // Assigning the state notifies at once, so the hide is recorded without another frame.
    vars->gameState = GameState::Home;
    EXPECT_EQ(ads->Names(), (std::vector<std::string>{"ShowBanner", "HideBanner"}));
    EXPECT_FALSE(gm->bannerPending());
}

TEST_F(ShellTest, GoingHomeInsideTheDelayCancelsTheBanner) {
    GoHome(5);
    vars->currentLevel = 2;
    GameManager* gm = MakeGame();
    E().StepSeconds(1.0);
    vars->gameState = GameState::Home;
    EXPECT_FALSE(gm->bannerPending());
    E().StepSeconds(5.0);
    EXPECT_EQ(ads->Names(), (std::vector<std::string>{"HideBanner"}));

    // Back into a level twice in a row: one banner, three seconds after the last entry.
    vars->gameState = GameState::Ingame;
    // Two of the three seconds pass here. If this wait outlived the trip home, its banner would
    // come one second after the next entry, inside the 2.9 seconds checked below.
    E().StepSeconds(2.0);
    vars->gameState = GameState::Home;
    vars->gameState = GameState::Ingame;
    E().StepSeconds(2.9);
    EXPECT_EQ(ads->Names(), (std::vector<std::string>{"HideBanner", "HideBanner"}));
    E().StepSeconds(0.2);
    EXPECT_EQ(ads->Names(), (std::vector<std::string>{"HideBanner", "HideBanner", "ShowBanner"}));
}

TEST_F(ShellTest, ShippedTablesLoadAndAnswerLookups) {
    // The root must be set before the frame below, in which the tables are loaded.
    Resources::SetRoot(CURBSIDE_ASSETS_DIR);
    SOManager* so = GameObject::Create("SOManager")->AddComponent<SOManager>();
    EXPECT_EQ(so->GetShopPack(ShopItemKey::NoAds), nullptr);  // not loaded before its start
    E().StepFrames(1);
    for (BoosterType t : {BoosterType::sorting_guest, BoosterType::shuffle_car, BoosterType::parking_vip,
                          BoosterType::magnet}) {
        const BoosterInfo* info = so->GetBoosterInfo(t);
        ASSERT_NE(info, nullptr) << EnumName(t);
        EXPECT_GT(info->cost, 0);
        EXPECT_GT(info->levelUnlock, 1);
    }
    // Goes through the whole enum, so a key added without a pack in the shipped data fails here.
    // None is the one key that must have no pack.
    for (const auto& m : EnumTable<ShopItemKey>::Members()) {
        const ShopPack* p = so->GetShopPack(m.value);
        if (m.value == ShopItemKey::None) {
            EXPECT_EQ(p, nullptr);
            continue;
        }
        ASSERT_NE(p, nullptr) << m.name;
        EXPECT_FALSE(p->rewards.empty()) << m.name;
    }
    EXPECT_EQ(so->GetShopPack(ShopItemKey::NoAds)->rewards[0].id, RewardID::noAds);
    EXPECT_GT(so->GetShopPack(ShopItemKey::Coin3)->GetRewardAmount(RewardID::coin), 0);
}

TEST_F(ShellTest, TableLookupsTakeTheFirstRowAndSkipBadOnes) {
    LogCapture cap;
    // Rows 1 and 3 are dropped and logged under their index in the source array. The two rows left
    // share type 3, and the lookup gives the first, with cost 10.
    auto boosters = BoosterSO::Parse(R"({"boosters":[{"type":3,"cost":10},{"type":7,"cost":1},
        {"type":3,"cost":20},"x"]})",
                                     "SO/BoosterSO");
    ASSERT_TRUE(boosters);
    EXPECT_EQ(boosters->boosters.size(), 2u);
    EXPECT_EQ(boosters->GetBoosterInfo(BoosterType::magnet)->cost, 10);
    EXPECT_EQ(boosters->GetBoosterInfo(BoosterType::shuffle_car), nullptr);
    EXPECT_TRUE(cap.Has("SO/BoosterSO: boosters[1]"));
    EXPECT_TRUE(cap.Has("SO/BoosterSO: boosters[3]"));

    // The reward with id 42 is dropped, leaving two. Both have id 2, and their amounts are not
    // added up: the answer is 5, not 14. The second pack with key 2 is hidden by the first, so the
    // name stays empty.
    auto shop = ShopSO::Parse(R"({"packs":[{"key":2,"rewards":[{"id":2,"type":2,"amount":5},
        {"id":2,"type":2,"amount":9},{"id":42,"type":2,"amount":1}]},{"key":2,"name":"second"}]})",
                              "SO/ShopSO");
    ASSERT_TRUE(shop);
    const ShopPack* p = shop->GetShopPack(ShopItemKey::Coin2);
    EXPECT_EQ(p->rewards.size(), 2u);
    EXPECT_EQ(p->GetRewardAmount(RewardID::coin), 5);
    EXPECT_EQ(p->GetRewardAmount(RewardID::magnet), 0);
    EXPECT_EQ(p->name, "");

    EXPECT_FALSE(ShopSO::Parse("[]", "SO/ShopSO"));
    EXPECT_TRUE(cap.Has("SO/ShopSO: not a JSON object"));
}

TEST_F(ShellTest, MissingOrBrokenTableLeavesLookupsEmpty) {
    // Only the shop table is written, so one start covers both a missing file and an unreadable
    // one. Each is logged and its lookups return null.
    Write("SO/ShopSO.json", "{ broken");
    SOManager* so = GameObject::Create("SOManager")->AddComponent<SOManager>();
    LogCapture cap;
    E().StepFrames(1);
    EXPECT_TRUE(cap.Has("SOManager: no resource SO/BoosterSO"));
    EXPECT_TRUE(cap.Has("SO/ShopSO: not a JSON object"));
    EXPECT_EQ(so->GetBoosterInfo(BoosterType::magnet), nullptr);
    EXPECT_EQ(so->GetShopPack(ShopItemKey::Coin1), nullptr);
}

}  // namespace
