// The game's analytics facade: milestone names and counts, the ad wrappers, the
// attribution flag of each event operation, and the quit hook's spent time.
#include <functional>

#include "sdk/Services/AppFlyerController.h"
#include "sdk/Services/FireBaseController.h"
#include "sdk/Kernel.h"
#include "tests/endpopups/EndPopupsFixture.h"

namespace endtest {
namespace {

using game::ZorvanTracking;
using Strings = std::vector<std::string>;

// Tests here compare what the facade records with an exact list. The recorder also holds what came
// earlier, so the fixture keeps a position in it and looks at the records after that position.
class FacadeTest : public EndPopupsTest {
public:
    // The mark is set after the base set-up, so whatever that set-up records stays out of the
    // comparisons.
    void SetUp() override {
        EndPopupsTest::SetUp();
        Mark();
    }
    // Stores an index, not an iterator or a copy. Records added later can therefore make the list
    // grow without spoiling the mark.
    void Mark() { mark_ = testsupport::Recorder().Records().size(); }
    Strings Since() const { return testsupport::Trail(mark_); }
    // Firebase events of that name since the mark.
    std::vector<services::AnalyticsRecord> EventsSince(const std::string& name) const {
        // Filters on client as well as name, because one call may record the same name for both
        // clients. The matches are copied, so the result doesn't follow later records.
        std::vector<services::AnalyticsRecord> out;
        const auto& records = testsupport::Recorder().Records();
        for (size_t i = mark_; i < records.size(); ++i)
            if (records[i].client == "firebase" && records[i].kind == services::AnalyticsRecord::Kind::Event &&
                records[i].name == name)
                out.push_back(records[i]);
        return out;
    }
    // The stored record, as a restart would read it.
    game::PlayerData Stored() const { return *game::PlayerData::FromJson(engine::PlayerPrefs::GetString("PlayerData")); }
    // Takes a kernel service out of the registry, as if it had never been there.
    template <typename T>
    void Remove() {
        // The service must still be registered, since the resolved pointer is used without a
        // check. So a test removes a given service once.
        engine::GameObject::Destroy(ZorvanSdk::Kernel::Resolve<T>()->gameObject());
        // One frame lets the destruction take effect before the test goes on, and the new mark
        // then drops anything recorded during it.
        engine.StepFrames(1);
        Mark();
    }

private:
    size_t mark_ = 0;
};

// Expected trail of a milestone, which goes to AppsFlyer first and Firebase second. The
// comparisons are of ordered lists, so swapping the two would fail them.
Strings Both(const std::string& name) { return {"appsflyer:" + name, "firebase:" + name}; }

TEST_F(FacadeTest, LevelMilestonesOnlyForTheListedLevels) {
    struct Row {
        int level;
        std::string start, complete;  // "" when none
    };
    // Start names pad the level to three digits and complete names don't: level 7 gives
    // start_level_007 but complete_level_7. Levels 31 and 101 sit just past listed ones and must
    // give no name.
    const Row rows[] = {{1, "start_level_001", "complete_level_1"},   {7, "start_level_007", "complete_level_7"},
                        {30, "start_level_030", "complete_level_30"}, {31, "", ""},
                        {40, "start_level_040", "complete_level_40"}, {100, "start_level_100", "complete_level_100"},
                        {101, "", ""}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        Mark();
        ZorvanTracking::LogStartLevelUA(r.level);
        ZorvanTracking::LogCompleteLevelUA(r.level);
        // An empty name adds nothing to the list, so for level 31 the expected trail is empty and
        // a stray record from either call fails the row.
        Strings expected;
        if (!r.start.empty()) expected = Both(r.start);
        for (const auto& e : r.complete.empty() ? Strings{} : Both(r.complete)) expected.push_back(e);
        EXPECT_EQ(Since(), expected);
    }
}

TEST_F(FacadeTest, AdCountersRiseAreSavedAndNameTheirMilestones) {
    struct Row {
        bool reward;
        int count;
        std::string name;
    };
    // The first count has a bare name and later milestones a two-digit suffix, as in 5 giving
    // paid_ad_impression_05. The two counters have different lists: 2 is a milestone for rewards
    // but not for shows.
    const Row rows[] = {{false, 1, "paid_ad_impression"},  {false, 2, ""}, {false, 5, "paid_ad_impression_05"},
                        {false, 50, "paid_ad_impression_50"}, {false, 51, ""}, {true, 1, "complete_rwd"},
                        {true, 2, "complete_rwd_02"},     {true, 15, "complete_rwd_15"}, {true, 16, ""}};
    for (const Row& r : rows) {
        SCOPED_TRACE((r.reward ? "reward " : "show ") + std::to_string(r.count));
        // Starts one below the wanted count, since the call under test adds one. The row for 5
        // stores 4, and the call must bring it to 5 and send the name for 5, not for 4.
        data->playerData.numShowAds = r.count - 1;
        data->playerData.numCompleteRewardAds = r.count - 1;
        Mark();
        if (r.reward)
            ZorvanTracking::LogCompleteRewardAdsUA();
        else
            ZorvanTracking::LogShowAdsUA();
        EXPECT_EQ(Since(), r.name.empty() ? Strings{} : Both(r.name));
        // Reads the count back from the saved JSON, not from memory, so a counter that rises
        // without being saved fails here. This holds for counts without a milestone too, such as
        // 51.
        EXPECT_EQ(r.reward ? Stored().numCompleteRewardAds : Stored().numShowAds, r.count);
    }
}

TEST_F(FacadeTest, AVideoNotReadyOnlyToasts) {
    // Taken before the call to show that a request without a ready video doesn't raise the show
    // counter.
    const int shows = data->playerData.numShowAds;
    bool rewarded = false;
    ZorvanTracking::PlayVideoAds("coin", [&] { rewarded = true; }, "currency", "win", "winx2");
    EXPECT_EQ(Toast(), ZorvanTracking::kNoVideoText);
    EXPECT_FALSE(rewarded);
    EXPECT_EQ(ads->videos, 0);
    EXPECT_EQ(data->playerData.numShowAds, shows);
    EXPECT_TRUE(Since().empty());
}

TEST_F(FacadeTest, AReadyVideoCountsTheRequestThenOnTheRewardCountsRewardsAndTellsAttribution) {
    ads->videoReady = true;
    ZorvanTracking::SetCurrentScreenName(game::EScreen::Win);
    // Differs on purpose from the level in the player record, so the level check on the video's
    // log can tell which of the two was used.
    vars.currentLevel = 9;  // the video's level is the record's, not this
    // This marker and the one in the caller's callback go into the same trail as the real events.
    // That makes the order of rewards and events visible to a plain list comparison.
    ads->beforeReward = [] { ZorvanTracking::SendEventAF("<reward granted>"); };
    Mark();
    ZorvanTracking::PlayVideoAds("coin", [] { ZorvanTracking::SendEventAF("<caller's reward>"); }, "currency", "win",
                                 "winx2");
    // The order is the point: the request and the impression come before the reward, complete_rwd
    // comes before the caller's callback, and video_rewarded comes last, for AppsFlyer alone.
    Strings expected = Both("show_rwd");
    for (const auto& e : Both("paid_ad_impression")) expected.push_back(e);
    expected.push_back("appsflyer:<reward granted>");
    for (const auto& e : Both("complete_rwd")) expected.push_back(e);
    expected.push_back("appsflyer:<caller's reward>");
    expected.push_back("appsflyer:video_rewarded");
    EXPECT_EQ(Since(), expected);
    // The placement Win is the current screen's name set above, not the winx2 passed to the call,
    // which appears in the video's log instead.
    EXPECT_EQ(testsupport::ParamTexts(testsupport::Events("video_rewarded", "appsflyer").at(0)),
              (Strings{"placement=Win", "item_type=currency", "item_id=coin"}));

    // Stops the test here if no log was handed over, as the next line dereferences it.
    ASSERT_NE(ads->videoLog, nullptr);
    const auto& log = *ads->videoLog;
    EXPECT_EQ(log.level, data->playerData.saveLevelData.currentLevel);
    EXPECT_EQ(log.mode + "/" + log.placement + "/" + log.item_type + "/" + log.item_id + "/" + log.location + "/" + log.screen,
              "classic/winx2/currency/coin/ingame/win");
    EXPECT_EQ(Stored().numShowAds, 1);
    EXPECT_EQ(Stored().numCompleteRewardAds, 1);
}

TEST_F(FacadeTest, AnInterstitialNotReadyRunsTheActionAtOnceAndAReadyOneCarriesItsLog) {
    int ran = 0;
    // Without a ready interstitial the action must run inside the call, as no frame is stepped
    // before the check. Nothing is shown or recorded.
    ZorvanTracking::ShowInterstitial(4, "lose", "fail", [&] { ++ran; }, 0);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(ads->interstitials, 0);
    EXPECT_TRUE(Since().empty());

    ads->interstitialReady = true;
    ZorvanTracking::ShowInterstitial(4, "lose", "fail", [&] { ++ran; }, 0);
    // The count goes from 1 to 2, so the action runs once for the shown interstitial too, not
    // twice.
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(ads->interstitials, 1);
    EXPECT_EQ(Since(), Both("paid_ad_impression"));
    ASSERT_NE(ads->interstitialLog, nullptr);
    const auto& log = *ads->interstitialLog;
    // Level, screen and placement come from the arguments 4, lose and fail. The mode classic and
    // the location ingame aren't passed in by the call.
    EXPECT_EQ(std::to_string(log.level) + "/" + log.mode + "/" + log.placement + "/" + log.location + "/" + log.screen,
              "4/classic/fail/ingame/lose");
}

TEST_F(FacadeTest, AMissingServiceCountsAsNotReadyOrSkipsItsHalf) {
    // With one analytics service gone, the other must still get its event. The removals add up
    // through this test, so the next block runs with neither of them.
    Remove<ZorvanSdk::AppFlyerController>();
    ZorvanTracking::LogStartLevelUA(1);
    EXPECT_EQ(Since(), Strings{"firebase:start_level_001"});

    Remove<ZorvanSdk::FireBaseController>();
    ZorvanTracking::LogStartLevelUA(1);
    ZorvanTracking::SendEventFireBase("x");
    EXPECT_TRUE(Since().empty());

    Remove<ZorvanSdk::AdsManager>();
    int ran = 0;
    ZorvanTracking::ShowInterstitial(4, "win", "win", [&] { ++ran; }, 0);
    ZorvanTracking::PlayVideoAds("coin", [&] { ++ran; }, "currency", "win", "winx2");
    // Both callbacks raise the same counter, so 1 means that the interstitial's action ran and the
    // video's reward did not. A missing ad service must not block play, but must not give a reward
    // either.
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(Toast(), ZorvanTracking::kNoVideoText);
}

TEST_F(FacadeTest, EachEventOperationPostsItsEventWithItsAttributionFlag) {
    // Calls that take no level, such as LogSpendCurrency and LogOpenShop, are expected to report
    // this one. It differs from the 3 and 4 passed elsewhere, so a mix-up shows.
    data->playerData.saveLevelData.currentLevel = 6;
    struct Row {
        std::string event;
        std::function<void()> call;
        bool attribution;
        std::string level;  // "" when the event carries none
        bool located;       // carries GameManager's location
    };
    // The row order matters: screen_view sets the current screen to Lose, and the open_shop row
    // further down picks it up as its placement, which is checked after the loop.
    const Row rows[] = {
        {"level_start", [] { ZorvanTracking::LogLevelStart(3, true, game::StartLevelType::New, "", 0); }, false, "3", false},
        {"level_end", [] { ZorvanTracking::LogLevelEnd(3, 1, true, 20, true, "", 0, 0, "", 0); }, true, "3", false},
        {"level_up", [] { ZorvanTracking::LogLevelUp(4); }, false, "4", false},
        {"use_booster", [] { ZorvanTracking::LogUseBooster(3, "magnet"); }, true, "3", false},
        {"earn_virtual_currency",
         [] { ZorvanTracking::LogEarnCurrency("coin", "currency", 200, "win", "win", "non_iap", 3, {}, {}, false); }, true,
         "3", true},
        {"spend_virtual_currency",
         [] { ZorvanTracking::LogSpendCurrency("coin", "currency", 3000, "lose", "out_of_space", "booster", "revive"); },
         true, "6", true},
        {"screen_view", [] { ZorvanTracking::SetCurrentScreenName(game::EScreen::Lose); }, false, "", false},
        {"show_ui", [] { ZorvanTracking::LogShowUI("auto", 3, "win", "win", "win", "open"); }, false, "3", true},
        {"app_spent_time", [] { ZorvanTracking::LogSpentTime(3, "win", "win", "win", 1.0f); }, false, "3", true},
        {"click_icon_shortcut", [] { ZorvanTracking::ClickIcon("policy", 3, "ingame", "settings"); }, false, "3", true},
        {"tutorial_begin", [] { ZorvanTracking::LogEventTutorialStart("gameplay", 1); }, false, "", false},
        {"tutorial_complete", [] { ZorvanTracking::LogEventTutorialFinish("gameplay", 2); }, true, "", false},
        {"show_rate",
         [] {
             ZorvanTracking::LogShowRate(ZorvanTracking::ShowRateOpenBy::user, ZorvanTracking::ShowRateAction::star_4);
         },
         false, "", false},
        {"complete_scene_time", [] { ZorvanTracking::LogCompleteSceneTime(3, 1500, "home"); }, false, "3", false},
        {"open_shop", [] { ZorvanTracking::LogOpenShop(); }, false, "6", false},
        {"buy_shop_item", [] { ZorvanTracking::LogBuyShopItem("pack", "7", 4.99f, "USD", true); }, true, "6", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.event);
        Mark();
        r.call();
        Strings expected;
        // Records whose text has an @ right after the client name are left out, so the comparison
        // covers the named events alone.
        for (const std::string& s : Since())
            if (s.find(":@") == std::string::npos) expected.push_back(s);
        // Here Firebase comes first and AppsFlyer second, the reverse of the milestone calls, so
        // Both can't be used.
        const Strings wanted =
            r.attribution ? Strings{"firebase:" + r.event, "appsflyer:" + r.event} : Strings{"firebase:" + r.event};
        EXPECT_EQ(expected, wanted);
        const auto sent = testsupport::Events(r.event).back();
        // A parameter the event doesn't carry reads as an empty string, so a row with an empty
        // level also checks that none was sent.
        EXPECT_EQ(testsupport::Param(sent, "level"), r.level);
        EXPECT_EQ(testsupport::Param(sent, "location"), r.located ? "ingame" : "");
    }
    EXPECT_EQ(Stored().buyCount, 1) << "a bought item is counted";
    EXPECT_EQ(testsupport::Param(testsupport::Events("open_shop").back(), "placement"), "Lose") << "the current screen";
}

TEST_F(FacadeTest, TheScreenViewOnlyOnAChangeAndSpentTimeRoundsHalvesToEven) {
    ZorvanTracking::SetCurrentScreenName(game::EScreen::Win);
    ZorvanTracking::SetCurrentScreenName(game::EScreen::Win);
    // The second call names the screen that is already current, so it must not add another event.
    EXPECT_EQ(testsupport::Events("screen_view").size(), 1u);
    EXPECT_EQ(testsupport::ParamTexts(testsupport::Events("screen_view")[0]),
              (Strings{"screen_name=Win", "screen_class=Win"}));

    // Both fractions are exact in binary, so the products are true halves: 562.5 goes down to the
    // even 562 and 1187.5 up to the even 1188. Rounding halves up would give 563 for the first.
    for (const auto& [seconds, ms] : {std::pair{0.5625f, "562"}, {1.1875f, "1188"}, {0.0f, "0"}}) {
        ZorvanTracking::LogSpentTime(3, "win", "win", "win", seconds);
        EXPECT_EQ(testsupport::Param(testsupport::Events("app_spent_time").back(), "time_msec"), ms);
    }
}

TEST_F(FacadeTest, TheQuitHookReportsTheTimeOfAnOpenLevel) {
    // The level's open time is what the quit must report, so these 1.5 seconds come back as
    // time_msec=1500.
    Step(1.5);
    engine.Quit();
    const auto spent = EventsSince("app_spent_time");
    // Exactly one report is wanted, and the assertion also protects the index below.
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(testsupport::ParamTexts(spent[0]),
              (Strings{"level=1", "type=", "name=ingame", "placement=all", "time_msec=1500", "location=ingame",
                       "screen=all"}));
}

}  // namespace
}  // namespace endtest
