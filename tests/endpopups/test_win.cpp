/*
 * Drives the win popup as a player would: the fixture sets up a finished level, pushes the popup,
 * clicks its buttons by path and steps the engine through the animations. Every test starts from
 * Won, which leaves the coin variable already raised while the counter is held on the old number.
 * The checks then follow a fixed timeline: after a Next click the first coin lands at 0.82 s, the
 * last at 1.27 s, and play goes on at 1.57 s. Step lengths are picked to fall on either side of
 * those moments, so a changed duration in the popup shifts them all.
 */
#include "tests/endpopups/EndPopupsFixture.h"
#include "game/UI/ItemProgress.h"
#include "game/UI/PlayEffect.h"
#include "platform/engine/ui/Effects.h"

#include "platform/services/AdNetwork.h"
#include "platform/services/ServiceSettings.h"

namespace endtest {
namespace {

class WinPopupTest : public EndPopupsTest {
public:
    // What the level driver has done by the time the popup comes: the level moved on
    // and the win coins added with the counter held.
    game::PopupWin* Won(int levelReached, int coinsBefore) {
        // The hold is raised between the two coin writes. Before it the counter has to settle on
        // the old amount; after it the new amount must not show yet. With coinsBefore 100 the
        // variable ends at 300 and the counter stays at 100.
        vars.coin = coinsBefore;
        Step(0.6);  // the counter's count-up to the coins before
        vars.currentLevel = levelReached;
        vars.isGameOver = true;
        vars.OnUpdateCoinText.Raise(false);
        vars.coin = coinsBefore + game::GameDefine::COIN_WIN;
        return Push<game::PopupWin>(PopupConfig::PopupWin);
    }
};

TEST_F(WinPopupTest, NextFliesTenCoinsReleasesTheCounterOnTheFirstAndStartsTheNextLevel) {
    game::PopupWin* win = Won(5, 100);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(Counter()->shown(), 100) << "held: the win coins are not shown yet";
    const std::vector<ShowUI> shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    // Won is given the level reached, 5, while the tracking events carry the one just finished, 5
    // - 1 = 4.
    EXPECT_EQ(shown[0].level, 4) << "the finished level";
    EXPECT_EQ(shown[0].openBy + shown[0].name + shown[0].action, "autowinopen");

    Step(0.4);  // entrance over
    ASSERT_TRUE(UiTest::Click("PopupWin/Panel/BtnNext"));
    EXPECT_TRUE(vars.isBlockInteract.Value());
    Step(0.1);
    EXPECT_FALSE(UiTest::Click("PopupWin/Panel/BtnNext")) << "the input mask takes taps during the flight";

    // Scatter 0.3 s, then the first coin's 0.52 s flight.
    Step(0.66);
    // 0.1 + 0.66 s puts this 0.76 s after the click, just short of the first landing at 0.3 + 0.52
    // = 0.82 s. The next 0.1 s step passes it.
    EXPECT_EQ(win->coinsLanded(), 0);
    EXPECT_EQ(Counter()->shown(), 100);
    Step(0.1);
    EXPECT_GE(win->coinsLanded(), 1);
    EXPECT_GT(Counter()->shown(), 100) << "released by the first coin: counting up";
    EXPECT_LT(Counter()->shown(), 300);
    EXPECT_TRUE(Counter()->icon->gameObject()->GetComponent<game::PlayEffect>()->effect->isPlaying())
        << "the icon sparkles";
    // The last coin sets off 0.45 s after the first; play goes on 0.3 s after it lands.
    Step(0.48);
    // Now 1.34 s after the click: past the last landing at 1.27 s, but before 1.57 s, when the
    // popup closes and the level starts.
    EXPECT_EQ(win->coinsLanded(), 10);
    EXPECT_EQ(Counter()->shown(), 300);
    EXPECT_EQ(StackNames(), std::vector<std::string>{"PopupWin"});
    EXPECT_EQ(levelStarts, 0);
    Step(0.34);
    EXPECT_TRUE(pm->Stack().empty());
    EXPECT_EQ(levelStarts, 1);
    EXPECT_FALSE(vars.isBlockInteract.Value());
    EXPECT_EQ(vars.coin.Value(), 300) << "Next adds nothing: the driver added the win coins";
    EXPECT_EQ(vars.gameState.Value(), game::GameState::Ingame) << "level_go_home 0: never home";
    const std::vector<ShowUI> after = Shown();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1].openBy + after[1].action, "userclose");
    EXPECT_EQ(after[1].level, 4);
    EXPECT_EQ(Spent(), std::vector<std::string>{"win/win/win@4"});

    // Extra time in which a leftover callback could start the level a second time.
    Step(1.0);
    EXPECT_EQ(levelStarts, 1);
    EXPECT_EQ(engine::ObjectPool::Get().ParkedCount(game::PopupWin::kCoinTemplate), 10) << "every coin went back";
}

TEST_F(WinPopupTest, InterstitialRunsFirstWhenReady) {
    ads->interstitialReady = true;
    Won(3, 0);
    Step(0.4);
    ASSERT_TRUE(UiTest::Click("PopupWin/Panel/BtnNext"));
    // The ad is counted within the click itself; the flow must still end in exactly one level
    // start.
    EXPECT_EQ(ads->interstitials, 1);
    Step(2.0);
    EXPECT_EQ(levelStarts, 1);
}

TEST_F(WinPopupTest, DoubledRewardWithoutAVideoOnlyToasts) {
    game::PopupWin* win = Won(3, 0);
    Step(0.4);
    ASSERT_TRUE(UiTest::Click("PopupWin/Panel/BtnAds"));
    EXPECT_EQ(Toast(), game::ZorvanTracking::kNoVideoText);
    EXPECT_FALSE(win->claimed());
    EXPECT_FALSE(vars.isBlockInteract.Value());
    // Longer than the whole 1.57 s path to the next level, so a flight begun by mistake would have
    // closed the popup by now.
    Step(2.0);
    EXPECT_EQ(StackNames(), std::vector<std::string>{"PopupWin"}) << "the popup stays open";
    EXPECT_EQ(vars.coin.Value(), 200);
    ASSERT_TRUE(UiTest::Click("PopupWin/Panel/BtnNext")) << "and Next still works";
    Step(2.0);
    EXPECT_EQ(levelStarts, 1);
}

TEST_F(WinPopupTest, DoubledRewardAddsTwoHundredMoreHeldUntilTheCoinsLand) {
    ads->videoReady = true;
    game::PopupWin* win = Won(3, 50);
    Step(0.4);
    ASSERT_TRUE(UiTest::Click("PopupWin/Panel/BtnAds"));
    EXPECT_EQ(ads->videos, 1);
    // Won leaves 50 + 200 = 250, and the finished video adds another 200 within the click. Only
    // the counter waits for the first coin.
    EXPECT_EQ(vars.coin.Value(), 450);
    EXPECT_EQ(Counter()->shown(), 50);
    Step(0.9);
    EXPECT_GE(win->coinsLanded(), 1);
    EXPECT_GT(Counter()->shown(), 50);
    Step(1.0);
    EXPECT_EQ(Counter()->shown(), 450);
    EXPECT_EQ(levelStarts, 1);
    EXPECT_EQ(vars.coin.Value(), 450);
}

// The kit's ad service over the simulated network, x2 pressed through the UI.
class RealAdsWinTest : public WinPopupTest {
public:
    RealAdsWinTest() {
        realAds = true;
        // The hook reads fill through this when it is called, not when it is stored, so a derived
        // constructor can still change the value.
        beforeKernel = [this] {
            services::ServiceSettings s;
            s.ads.interstitialId = "inter";
            s.ads.rewardedId = "video";
            s.ads.countDownFirstTime = 0;
            s.ads.fill = fill;
            services::Services::SetSettings(s);
        };
    }
    double fill = 1;
    services::AdNetwork& Net() { return services::AdNetwork::Get(); }
};

TEST_F(RealAdsWinTest, DoubledRewardThroughTheCardGivesFourHundredInAll) {
    // With autoClose off the card waits for the click on its close button, which keeps the moment
    // of the grant apart from the moment of closing.
    Net().autoClose = false;
    Step(4.0);  // started, the video requested and loaded
    game::PopupWin* win = Won(3, 0);
    Step(0.4);
    ASSERT_TRUE(UiTest::Click("PopupWin/Panel/BtnAds"));
    ASSERT_TRUE(Net().cardShowing());
    ASSERT_NE(UiTest::Find("AdCard/BtnClose"), nullptr);
    Step(4.5);  // the countdown, in real time; the game stands still
    EXPECT_EQ(vars.coin.Value(), 200) << "no reward before the countdown has ended";
    EXPECT_FALSE(win->claimed());
    // 4.5 + 0.7 = 5.2 s in all: the countdown ends within this step, taking the coins from 200 to
    // 400 while the card is still up.
    Step(0.7);
    EXPECT_EQ(vars.coin.Value(), 400) << "granted at the end of the countdown";
    EXPECT_TRUE(Net().cardShowing()) << "the card stays until closed";
    ASSERT_TRUE(UiTest::Click("AdCard/BtnClose"));
    Step(0.1);
    EXPECT_TRUE(win->claimed());
    // Closing the card must not grant the reward a second time.
    EXPECT_EQ(vars.coin.Value(), 400);
    EXPECT_EQ(data->playerData.numCompleteRewardAds, 1);
    Step(2.0);
    EXPECT_EQ(levelStarts, 1);
}

class NoFillWinTest : public RealAdsWinTest {
public:
    NoFillWinTest() { fill = 0; }
};

TEST_F(NoFillWinTest, NoFillToastsAndThePopupStays) {
    // The same wait as in the test with fill 1, so the absent card comes from fill 0 and not from
    // a load still under way.
    Step(4.0);
    game::PopupWin* win = Won(3, 0);
    Step(0.4);
    ASSERT_TRUE(UiTest::Click("PopupWin/Panel/BtnAds"));
    EXPECT_FALSE(Net().cardShowing());
    EXPECT_EQ(Toast(), game::ZorvanTracking::kNoVideoText);
    Step(2.0);
    EXPECT_FALSE(win->claimed());
    EXPECT_EQ(StackNames(), std::vector<std::string>{"PopupWin"});
}

// The button shows when the finished level, levelReached - 1, is at least the remote value. With
// "4", reaching 5 shows it (4 >= 4) and reaching 4 hides it (3 < 4).
TEST_F(WinPopupTest, DoubledRewardButtonFollowsTheRemoteStartLevel) {
    struct Case {
        const char* remote;  // start_level_show_interstitial; null: none fetched
        int levelReached;
        bool shown;
    };
    // The case without a remote value has to stay first: the loop serves values but never takes
    // one back. 9000000000 does not fit in 32 bits and must still act as a very high start level.
    const Case cases[] = {
        {nullptr, 2, true}, {"4", 5, true}, {"4", 4, false}, {"9000000000", 6, false}, {"-1", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.remote ? c.remote : "none") + " at level " + std::to_string(c.levelReached));
        if (c.remote) Serve("start_level_show_interstitial", c.remote);
        game::PopupWin* win = Won(c.levelReached, 0);
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(win->adsBtn->gameObject()->activeSelf(), c.shown);
        // Takes this case's popup down before the next case pushes its own.
        win->HideImmediately();
        engine.StepFrames(1);
    }
}

TEST_F(WinPopupTest, GoesHomeWhenTheLevelReachedIsTheRemoteHomeLevel) {
    // Compared with the level reached, 6, and not with the finished level, 5.
    Serve("level_go_home", "6");
    Won(6, 0);
    Step(0.4);
    ASSERT_TRUE(UiTest::Click("PopupWin/Panel/BtnNext"));
    Step(2.0);
    EXPECT_TRUE(pm->Stack().empty());
    EXPECT_EQ(vars.gameState.Value(), game::GameState::Home);
    EXPECT_EQ(levelStarts, 0);
}

// A popup over the win popup that closes straight into the next level (the no-ads
// offer) skips the flight: the counter must not stay on the old number.
TEST_F(WinPopupTest, GoingOnWithoutTheFlightStillReleasesTheCounter) {
    game::PopupWin* win = Won(3, 100);
    Step(0.4);
    // Called directly, without a click, so no coin ever lands to release the counter. The second
    // call comes in the same frame, after the popup has left the stack.
    win->HandleNext();
    EXPECT_TRUE(pm->Stack().empty());
    EXPECT_EQ(levelStarts, 1);
    win->HandleNext();
    EXPECT_EQ(levelStarts, 1) << "once";
    Step(0.6);
    EXPECT_EQ(Counter()->shown(), 300) << "counted up to the total";
}

TEST_F(WinPopupTest, ConfettiStartsAfterTheEntranceOnUnscaledTime) {
    engine::Time::SetTimeScale(0);
    game::PopupWin* win = Won(3, 0);
    // Scaled time stands still here, so an entrance or confetti delay on scaled time would never
    // get past this point. The start falls between 0.3 and 0.4 s.
    Step(0.3);
    EXPECT_FALSE(win->effect->isPlaying());
    Step(0.1);
    EXPECT_TRUE(win->effect->isPlaying());
    engine::Time::SetTimeScale(1);
}

TEST_F(WinPopupTest, ThePanelShowsTheRewardAndNoProgressWithoutACollection) {
    game::PopupWin* win = Won(3, 0);
    EXPECT_EQ(UiTest::TextOf("PopupWin/Panel/RewardText"), "200");
    EXPECT_EQ(win->adsBtn->gameObject()->GetComponentInChildren<engine::ui::Text>()->text(), "<sprite name=ads> x2");
    EXPECT_FALSE(win->itemProgress->gameObject()->activeSelf());
    EXPECT_FALSE(win->bgUnlock.has_value());
}

}  // namespace
}  // namespace endtest
