/*
 * Drives the two popups of a lost level, the lose popup and the continue offer, through real
 * button clicks on a level that has been started and then marked as over. A replay restarts the
 * level, with an interstitial before it when one is ready and the remote gap allows it. The offer
 * opens one more bay for coins, a video or a pack, or leads on to the lose popup when closed. The
 * tests read the outcome from the popup stack, the shared variables and the fake ad service's
 * counters, mostly right after the click.
 */
#include "tests/endpopups/EndPopupsFixture.h"

namespace endtest {
namespace {

// Starts each test on level 7 with a lost game. Pushing the popup is left to the tests, so they
// can set coins and ads first.
class LoseTest : public EndPopupsTest {
public:
    void SetUp() override {
        EndPopupsTest::SetUp();
        vars.currentLevel = 7;
        objs.gameplay->StartLevel();  // the lot with its locked bays
        Step(0.2);
        // Cleared after StartLevel has run, so the tests count the restarts caused by a popup and
        // not this first start.
        levelStarts = 0;
        vars.isGameOver = true;  // as the driver leaves it on a loss
    }

    // Pushes the lose popup, waits out its entrance, presses Replay and lets it go.
    // True when the replay went through the interstitial.
    bool LoseAndReplay() {
        // Both counters are noted first and compared as differences, so the helper can be called
        // many times in a row in one test.
        const int before = ads->interstitials;
        const int starts = levelStarts;
        EXPECT_NE(Push<game::PopupLose>(PopupConfig::PopupLose), nullptr);
        Step(0.4);
        EXPECT_TRUE(UiTest::Click("PopupLose/Panel/BtnReplay"));
        EXPECT_TRUE(pm->Stack().empty());
        EXPECT_EQ(levelStarts, starts + 1) << "every replay starts the level again";
        Step(0.4);  // the exit fade ends and the popup goes back to the cache
        return ads->interstitials > before;
    }
};

TEST_F(LoseTest, ReplayGoesThroughTheInterstitialFirstThenByTheRemoteGap) {
    ads->interstitialReady = true;
    struct Case {
        const char* gap;  // by_level_times_lose_show_interstitial_gap; null: none fetched
        std::vector<bool> interstitial;
    };
    // The first replay shows an interstitial and then one in each run of gap replays does. With a
    // gap of 3 that is replays 1, 4 and 7, and with 2 it is 1, 3 and 5.
    const Case cases[] = {
        {"3", {true, false, false, true, false, false, true}},
        {"2", {true, false, true, false, true}},
        {"1", {true, true, true, true}},
        // No gap, or one that makes no sense: every replay goes through it.
        {"0", {true, true, true, true}},
        {"-3", {true, true, true}},
        {nullptr, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("gap ") + (c.gap ? c.gap : "none"));
        if (c.gap) Serve(game::PopupLose::kGapKey, c.gap);
        std::vector<bool> got;
        // The losses run one after another on the same kept popup, since the gap is counted across
        // them.
        for (size_t i = 0; i < c.interstitial.size(); ++i) got.push_back(LoseAndReplay());
        EXPECT_EQ(got, c.interstitial);
        // A new session's popup: the kept instance counts losses from its set-up on.
        game::View* kept = pm->Cached("PopupLose");
        ASSERT_NE(kept, nullptr) << "the lose popup is kept between losses";
        // Each push must count one loss: the first case replays 7 times, so the kept instance must
        // hold 7.
        EXPECT_EQ(dynamic_cast<game::PopupLose*>(kept)->numLose, static_cast<int>(c.interstitial.size()));
        // Without this the next case would go on from the old count, and its first replay might
        // not be the one that shows an interstitial. The frame lets the destruction finish before
        // the next push.
        engine::GameObject::Destroy(kept->gameObject());
        engine.StepFrames(1);
    }
}

TEST_F(LoseTest, ReplayWithoutAReadyInterstitialReplaysAtOnce) {
    ASSERT_FALSE(ads->interstitialReady);
    // What the ad service had been asked by the time the level started again.
    int askedBeforeTheStart = -1;
    // Copies the query count at the moment the level starts. If it stayed at -1 the level never
    // started, and 0 would mean that the replay didn't ask first.
    engine::Subscription sub = vars.OnStartLevel.Listen([&] { askedBeforeTheStart = ads->interstitialQueries; });
    EXPECT_FALSE(LoseAndReplay());  // which checks the level started within the tap
    EXPECT_EQ(askedBeforeTheStart, 1) << "the first replay asks for the interstitial, then replays";
    // The total is still 1 at the end, so the service isn't asked again once the level has
    // restarted.
    EXPECT_EQ(ads->interstitialQueries, 1);
    EXPECT_EQ(ads->interstitials, 0);
}

TEST_F(LoseTest, PopupsReportTheLevelAsItIs) {
    Push<game::PopupLose>(PopupConfig::PopupLose);
    Step(0.4);
    ASSERT_TRUE(UiTest::Click("PopupLose/Panel/BtnReplay"));
    // Hidden by code right after the push, so the offer reports its opening and closing without a
    // user's click. That is why both of its lines below say auto, while the lose popup's close
    // says user.
    Push<game::PopupOutOfSpace>(PopupConfig::PopupOutOfSpace)->HideImmediately();
    const std::vector<ShowUI> shown = Shown();
    ASSERT_EQ(shown.size(), 4u);
    const std::string expected[] = {"auto7lose/lose/fail/open", "user7lose/lose/fail/close",
                                    "auto7out_of_space/lose/out_of_space/open",
                                    "auto7out_of_space/lose/out_of_space/close"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(shown[i].openBy + std::to_string(shown[i].level) + shown[i].name + "/" + shown[i].screen + "/" +
                      shown[i].placement + "/" + shown[i].action,
                  expected[i]);
    // One entry per closed popup, in the order they closed, with the level after the @ sign.
    EXPECT_EQ(Spent(), (std::vector<std::string>{"fail/lose/fail@7", "out_of_space/lose/out_of_space@7"}));
}

// ---- The continue offer ----

class StubShop : public game::PopupBase {};

TEST_F(LoseTest, ReviveCostsExactlyTheRevivePrice) {
    // The edge of the price check: a balance equal to the price must be enough, and 3000 - 3000
    // leaves 0.
    vars.coin = game::GameDefine::COIN_REVIVE;
    const int open = OpenBays();
    game::PopupOutOfSpace* offer = Push<game::PopupOutOfSpace>(PopupConfig::PopupOutOfSpace);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->costText->text(), "<sprite name=coin> 3000");
    Step(0.4);
    ASSERT_TRUE(UiTest::Click("PopupOutOfSpace/Panel/BtnBuy"));
    EXPECT_EQ(vars.coin.Value(), 0);
    EXPECT_EQ(OpenBays(), open + 1);
    EXPECT_EQ(offer->reviveBy, game::PopupOutOfSpace::ReviveBy::Coin);
    EXPECT_TRUE(pm->Stack().empty()) << "no lose popup after a revive";
    EXPECT_FALSE(vars.isGameOver.Value()) << "the level goes on";
    // The checks above cover the click itself. This second gives a delayed lose popup or restart
    // the time to appear.
    Step(1.0);
    EXPECT_TRUE(pm->Stack().empty());
    EXPECT_EQ(levelStarts, 0);
}

TEST_F(LoseTest, ShortOfCoinsTheShopOpensOverTheOffer) {
    for (bool shopBuilt : {false, true}) {
        SCOPED_TRACE(shopBuilt ? "shop built" : "no shop yet");
        // A separate registry for each pass, so the shop is known in one and unknown in the other.
        // It lives on the stack, and the popup manager just holds a pointer to it.
        engine::Templates local;
        game::RegisterEndPopups(local);
        if (shopBuilt)
            local.Register("Popups/PopupShop", [](engine::GameObject* parent) {
                engine::GameObject* go = engine::ui::CreateUIObject("PopupShop", parent);
                go->AddComponent<StubShop>()->BuildLook({600, 600}, "Shop");
                return go;
            });
        pm->templates = &local;
        // One coin short, 2999 against 3000, which must already be too little and must not be
        // spent.
        vars.coin = game::GameDefine::COIN_REVIVE - 1;
        const int open = OpenBays();
        Push<game::PopupOutOfSpace>(PopupConfig::PopupOutOfSpace);
        Step(0.4);
        // Set up before the click, as the message for the unavailable shop is written during it.
        engine::LogCapture cap;
        ASSERT_TRUE(UiTest::Click("PopupOutOfSpace/Panel/BtnBuy"));
        EXPECT_EQ(vars.coin.Value(), 2999);
        EXPECT_EQ(OpenBays(), open);
        EXPECT_TRUE(vars.isGameOver.Value());
        if (shopBuilt) {
            // The names are listed from the top down, so the shop lies over an offer that is still
            // open.
            EXPECT_EQ(StackNames(), (std::vector<std::string>{"PopupShop", "PopupOutOfSpace"}));
        } else {
            EXPECT_TRUE(cap.Has("PopupOutOfSpace: PopupShop is not available yet; skipped"));
            EXPECT_EQ(StackNames(), std::vector<std::string>{"PopupOutOfSpace"}) << "the offer stays open";
        }
        // The pop is queued, so a frame must pass before the stack is empty. The pointer is then
        // cleared before the local registry goes out of scope, or it would dangle into the next
        // pass.
        pm->QueuePopAll();
        engine.StepFrames(1);
        pm->templates = nullptr;
    }
}

TEST_F(LoseTest, ClosingTheOfferLeadsToTheLosePopup) {
    // More than the price, so the lose popup comes from closing the offer and not from a lack of
    // coins.
    vars.coin = 5000;
    Push<game::PopupOutOfSpace>(PopupConfig::PopupOutOfSpace);
    Step(0.4);
    ASSERT_TRUE(UiTest::Click("PopupOutOfSpace/Panel/BtnClose"));
    EXPECT_EQ(StackNames(), std::vector<std::string>{"PopupLose"});
    EXPECT_EQ(vars.coin.Value(), 5000);
    EXPECT_TRUE(vars.isGameOver.Value());
}

TEST_F(LoseTest, VideoReviveOpensABayOnlyWhenAVideoIsThere) {
    const int open = OpenBays();
    game::PopupOutOfSpace* offer = Push<game::PopupOutOfSpace>(PopupConfig::PopupOutOfSpace);
    Step(0.4);
    // With no video ready, the press shows the toast and leaves the offer open, so the same button
    // can be pressed again below.
    ASSERT_TRUE(UiTest::Click("PopupOutOfSpace/Panel/BtnAds"));
    EXPECT_EQ(Toast(), game::ZorvanTracking::kNoVideoText);
    EXPECT_EQ(OpenBays(), open);
    EXPECT_EQ(StackNames(), std::vector<std::string>{"PopupOutOfSpace"});

    ads->videoReady = true;
    ASSERT_TRUE(UiTest::Click("PopupOutOfSpace/Panel/BtnAds"));
    // No frame is stepped after the click, so the fake video gives its reward within the call and
    // the bay is open at once.
    EXPECT_EQ(OpenBays(), open + 1);
    EXPECT_EQ(offer->reviveBy, game::PopupOutOfSpace::ReviveBy::Ads);
    EXPECT_TRUE(pm->Stack().empty());
    EXPECT_FALSE(vars.isGameOver.Value());
}

TEST_F(LoseTest, RevivePackOpensABayAndLeavesTheReviveToItsRewardPopup) {
    const int open = OpenBays();
    game::PopupOutOfSpace* offer = Push<game::PopupOutOfSpace>(PopupConfig::PopupOutOfSpace);
    // Called directly, without a button and without waiting for the entrance. The call must open
    // the bay, mark the revive as Iap and empty the stack by itself.
    offer->ReviveByPack();
    EXPECT_EQ(OpenBays(), open + 1);
    EXPECT_EQ(offer->reviveBy, game::PopupOutOfSpace::ReviveBy::Iap);
    EXPECT_TRUE(pm->Stack().empty());
    EXPECT_FALSE(vars.isGameOver.Value());
}

}  // namespace
}  // namespace endtest
