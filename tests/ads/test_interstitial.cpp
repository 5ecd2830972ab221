/*
 * Puts AdsManager's interstitial policy to the test against fake adapters: which rule refuses a
 * show, what an accepted show records and posts, and when the caller's continuation runs. A test
 * builds the manager, serves remote values, sets the static flags or time stamps it needs and
 * calls ShowInterstitial; closing the fake ad then completes the show. The rule the tests keep
 * returning to is that the continuation runs exactly once, at once after a refusal and after the
 * close, or a time limit, otherwise. Time stamps, flags and saved counters outlive a single show,
 * so the table loops restart and clear them before each case.
 */
#include "tests/ads/AdsFixture.h"

#include "platform/services/Analytics.h"
#include "platform/services/ServiceSettings.h"
#include "sdk/Services/FireBaseController.h"
#include "sdk/Loading/LoadingTransition.h"
#include "sdk/Remote/DefaultRemoteDatabase.h"
#include "sdk/Services/RemoteConfigHelper.h"
#include "sdk/tracking_module/LogParameter.h"
#include "sdk/tracking_module/ZorvanAnalyticTracker.h"
#include "sdk/tracking_module/ZorvanLogAdEvents.h"

using namespace ZorvanSdk;
using namespace adstest;

namespace {

// Narrowed to float to match the recorded time stamps, which are compared as floats.
float Now() { return static_cast<float>(engine::Time::time()); }

// The default level 10 lies above the level thresholds used here, so a test that is not about
// levels passes that rule without naming one.
std::shared_ptr<ZorvanLogShowInterstitial> Log(const std::string& placement, int level = 10) {
    auto log = ZorvanLogShowInterstitial::Make();
    log->placement = placement;
    log->level = level;
    return log;
}

class InterstitialTest : public AdsManagerTest {
protected:
    int continued = 0;
    // Counts into the fixture, so a loop over cases must set the counter back to 0 before it asks
    // for a new continuation.
    std::function<void()> Continue() {
        return [this] { ++continued; };
    }
    // Remote values, then the by-level tables built from them as a fetch would.
    void ServeAll(const std::vector<std::pair<std::string, std::string>>& values) {
        // All values go in before the tables are built, since the tables are made from what has
        // been served. Without a controller the values are served but no table is rebuilt.
        for (const auto& [k, v] : values) Serve(k, v);
        if (auto* c = RemoteConfigHelper::Controller())
            c->ResolveDataByLevel(DefaultRemoteDatabase::KitDefaults().listIntCollectionKeys, {});
    }
    // Counts what one client received. The same event name can go to several clients, so the
    // totals are not mixed.
    int Sent(const std::string& name, const std::string& client = "firebase") {
        return static_cast<int>(services::Analytics::Recorder()->Events(name, client).size());
    }
};

// One row that starts at level 1, so it covers the levels used in these tests. Table(30) gives
// {"data":[{"key":1,"value":30}]}.
std::string Table(int value) { return "{\"data\":[{\"key\":1,\"value\":" + std::to_string(value) + "}]}"; }

TEST_F(InterstitialTest, PolicyRulesInOrderWithTheirLogLines) {
    // Most rows break one rule and leave the others satisfied. Gap rows stamp an earlier show with
    // Now() minus some seconds: 10 s ago against a gap of 30 refuses, 20 s ago against 45 refuses,
    // and 1 s ago against -30 passes because the gap acts as 0. The common-gap row expects
    // interstitial_time_gap=0 in its line, since the text prints the plain gap, unset there,
    // although the 30 s table refused.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> remote;
        // Runs after Build and ServeAll, so time stamps taken from Now() are relative to the
        // moment of the show.
        std::function<void()> before;
        const char* placement;
        int level;
        // With condition false the level rule is skipped, so level 4 passes a threshold of 5.
        // onFocus selects the focus threshold and gap; a focus threshold of 0 falls back to the
        // general one.
        bool condition, onFocus, shown;
        // An empty text means that no line is checked for the case.
        const char* log;
        int countDown = 0;
    } cases[] = {
        {"first-time countdown running", {}, {}, "win", 10, true, false, false, "", 60},
        {"ignored placement", {{"ignore_inter_by_log_name", "fail,win"}}, {}, "fail", 10, true, false, false,
         "Inters ads was ignored by remote config :fail"},
        {"ignore list is case-sensitive", {{"ignore_inter_by_log_name", "fail,lose"}}, {}, "Fail", 10, true, false,
         true, "ShowInterstitial invoked"},
        {"no-ads", {}, [] { AdsManager::SetNoAds(true); }, "win", 10, true, false, false,
         "Couldn't start inters Ads : NoAds=true"},
        {"banner opened", {}, [] { AdsManager::BannerOpened = true; }, "win", 10, true, false, false,
         "Couldn't start inters Ads :'BannerOpened:True"},
        {"full-screen open", {}, [] { AdsManager::OpenAdsOrInterstitialOpened = true; }, "win", 10, true, false,
         false, "Couldn't start inters Ads :'OpenAdsOrInterstitialOpened:True"},
        {"video open", {}, [] { AdsManager::VideoOpened = true; }, "win", 10, true, false, false,
         "Couldn't start inters Ads :'VideoOpened:True"},
        {"leaving the app", {}, [] { AdsManager::AppLeaving = 10; }, "win", 10, true, false, false,
         "Couldn't start inters Ads :'AppLeaving:10"},
        {"level below the threshold", {{"start_level_show_interstitial", "5"}}, {}, "win", 4, true, false, false,
         "Couldn't start inters Ads : Level condition not valid level=4 < 5(condition)"},
        {"level rule off", {{"start_level_show_interstitial", "5"}}, {}, "win", 4, false, false, true,
         "ShowInterstitial invoked"},
        {"on focus, its threshold 0 falls back", {{"start_level_show_interstitial", "5"}}, {}, "on_focus", 4, true,
         true, false, "Level condition not valid level=4 < 5(condition)"},
        {"on focus with its own threshold",
         {{"start_level_show_interstitial", "5"}, {"level_start_show_on_focus_ads", "3"}}, {}, "on_focus", 4, true,
         true, true, "ShowInterstitial invoked"},
        {"common gap", {{"by_level_condition_inter_common_time_gap", Table(30)}},
         [] { AdsManager::_lastTimeShowInters = Now() - 10; }, "win", 10, true, false, false,
         "Couldn't start inters Ads : Time gap invalid 10 < interstitial_time_gap=0)"},
        {"rewarded gap", {{"by_level_condition_inter_rw_time_gap", Table(30)}},
         [] { AdsManager::_lastTimeShowRewardAds = Now() - 20; }, "win", 10, true, false, false, "Time gap invalid"},
        {"plain gap", {{"interstitial_time_gap", "45"}}, [] { AdsManager::_lastTimeShowInters = Now() - 20; }, "win",
         10, true, false, false, "Time gap invalid 20 < interstitial_time_gap=45)"},
        {"plain gap skipped once the rw gap is set",
         {{"interstitial_time_gap", "45"}, {"by_level_condition_inter_rw_time_gap", Table(5)}},
         [] { AdsManager::_lastTimeShowInters = Now() - 20; }, "win", 10, true, false, true,
         "ShowInterstitial invoked"},
        {"plain gap through its table", {{"by_level_condition_interstitial_time_gap", Table(30)}},
         [] { AdsManager::_lastTimeShowInters = Now() - 20; }, "win", 10, true, false, false, "Time gap invalid"},
        {"negative gap acts as 0", {{"interstitial_time_gap", "-30"}},
         [] { AdsManager::_lastTimeShowInters = Now() - 1; }, "win", 10, true, false, true,
         "ShowInterstitial invoked"},
        {"on-focus gap", {{"ads_on_focus_time_gap", "30"}},
         [] { AdsManager::_lastTimeShowOnFocusInter = Now() - 10; }, "on_focus", 10, true, true, false,
         "Time gap invalid"},
        {"in-game gap", {{"by_level_condition_ads_ingame_time_gap", Table(30)}},
         [] { AdsManager::_lastTimeShowInGameInter = Now() - 10; }, "win", 10, true, false, false,
         "Time gap invalid"},
        {"nothing ready", {}, [] {}, "win", 10, true, false, false,
         "Couldn't start inters Ads : No ads ready, total source =1"},
    };
    for (const Case& c : cases) {
        Restart();
        engine::PlayerPrefs::DeleteAll();
        // Dropped before Build so that fakes[0] is the adapter of this case and not one left from
        // the previous case.
        fakes.clear();
        continued = 0;
        Build(1, c.countDown);
        ServeAll(c.remote);
        // Picked out by its name, because the fake does not exist until Build has run. Renaming
        // the row means changing this line too, or the ad stays ready and the case is no longer a
        // refusal.
        if (std::string(c.name) == "nothing ready") fakes[0]->interReady = false;
        if (c.before) c.before();
        engine::LogCapture cap;
        const bool shown = ads->ShowInterstitial(Log(c.placement, c.level), c.onFocus, c.condition, Continue(), 0);
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(fakes[0]->interShows, c.shown ? 1 : 0) << c.name;
        if (*c.log) EXPECT_TRUE(cap.Has(c.log)) << c.name << ": no line \"" << c.log << "\"";
        // Read before any frame is stepped: a refusal has already continued inside the call, while
        // an accepted show is still waiting for its close.
        EXPECT_EQ(continued, c.shown ? 0 : 1) << c.name << ": a refusal continues at once";
        // Closed after refusals too, where it must not run the continuation a second time.
        fakes[0]->Close();
        E().StepSeconds(0.2, 0.1);
        EXPECT_EQ(continued, 1) << c.name << ": exactly once";
        fakes[0]->Close();  // a later close of another ad starts nothing
        // Six seconds outlast the 5 s after which an unclosed ad continues under the overlay, so a
        // leftover timer would show up as a second call.
        E().StepSeconds(6, 0.1);
        EXPECT_EQ(continued, 1) << c.name << ": exactly once";
    }
}

TEST_F(InterstitialTest, ShowRecordsCountsAndPostsOnce) {
    Build(1);
    // Opened before the show, so that the events it posts reach the recorder and can be counted.
    ZorvanAnalyticTracker::FirebaseReady = true;
    ads->ShowInterstitial(Log("win"), false, true, Continue(), 0);
    EXPECT_EQ(ZorvanAnalyticTracker::InterstitialLogName, "win");
    EXPECT_FLOAT_EQ(AdsManager::_lastTimeShowInters, Now());
    EXPECT_FLOAT_EQ(AdsManager::_lastTimeShowInGameInter, Now());
    // -999 is the untouched value. This show was not on focus, so it stamps the general and the
    // in-game time and leaves the focus time alone.
    EXPECT_EQ(AdsManager::_lastTimeShowOnFocusInter, -999);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ZORVAN_INTER_COUNT"), 1);
    EXPECT_EQ(Sent("show_interstitial"), 1);
    EXPECT_EQ(Sent("af_ad_view", "appsflyer"), 1);
    EXPECT_EQ(Sent("show_interstitial", "appsflyer"), 1);
    auto views = services::Analytics::Recorder()->Events("screen_view", "firebase");
    ASSERT_EQ(views.size(), 1u);
    // A missing parameter turns into an empty text, which fails the comparison without reading
    // through a null pointer.
    EXPECT_EQ(views[0].Param("screen_name") ? std::get<std::string>(views[0].Param("screen_name")->value) : "",
              "IntersAds");
    EXPECT_TRUE(ads->CanShowPopupNoAds(true));  // the first interstitial: offer the no-ads pack
    EXPECT_TRUE(ads->CanShowPopupNoAds(false));
    AdsManager::SetNoAds(true);
    EXPECT_FALSE(ads->CanShowPopupNoAds(false));
}

TEST_F(InterstitialTest, NoFillEventAtMostOncePerMinuteAndNotSoonAfterAShow) {
    Build(1);
    ZorvanAnalyticTracker::FirebaseReady = true;
    fakes[0]->interReady = false;
    auto show = [&] { ads->ShowInterstitial(Log("win"), false, true, Continue(), 0); };
    show();
    show();
    EXPECT_EQ(Sent("show_interstitial_fail_no_ads"), 1);
    EXPECT_EQ(Sent("show_interstitial_fail_no_ads", "appsflyer"), 1);
    // Refusals at 0, 0 and 59 s give one event. The one at 61 s is past the minute and gives the
    // second.
    E().StepSeconds(59, 0.1);
    show();
    EXPECT_EQ(Sent("show_interstitial_fail_no_ads"), 1);
    E().StepSeconds(2, 0.1);
    show();
    EXPECT_EQ(Sent("show_interstitial_fail_no_ads"), 2);
    AdsManager::_lastTimeShowInters = Now() - 30;  // an interstitial half a minute ago
    E().StepSeconds(61, 0.1);
    // Stamped again, because the 61 s just played made the first stamp about 91 s old. The minute
    // since the last event is over by now, so the recent interstitial is what holds the event
    // back.
    AdsManager::_lastTimeShowInters = Now() - 30;
    show();
    EXPECT_EQ(Sent("show_interstitial_fail_no_ads"), 2);
}

TEST_F(InterstitialTest, OlderEntryReportsOnlyAnAcceptedShow) {
    Build(1);
    ZorvanAnalyticTracker::FirebaseReady = true;
    // Both switches are on before the refused call, so its count of 0 is due to the refusal and
    // not to reporting that is not yet open.
    FireBaseController::DependencyStatusAvailable = true;
    AdsManager::VideoOpened = true;
    EXPECT_FALSE(ads->ShowInterstitial("test", false, 1, std::vector<LogParameter>{}));
    EXPECT_EQ(Sent("show_interstitial"), 0) << "a refused show is not reported";
    AdsManager::VideoOpened = false;
    EXPECT_TRUE(ads->ShowInterstitial("test", false, 1, std::vector<LogParameter>{}));
    // The kernel's report and the event object: two "show_interstitial" events.
    EXPECT_EQ(Sent("show_interstitial"), 2);
}

// When the continuation runs: with and without the overlay, closed or not, and an ad
// gone by show time.
TEST_F(InterstitialTest, ContinuationTiming) {
    struct Case {
        const char* name;
        bool overlay, gone;
        double closeAt;  // game seconds after the call; <0: never
        // With the overlay up, an ad that never closes continues after 5 s. An ad that is gone at
        // show time continues at once, with or without the overlay.
        double expectAt;
        int shows;
    } cases[] = {
        {"overlay, closed at 2 s", true, false, 2.0, 2.0, 1},
        {"overlay, never closed", true, false, -1, 5.0, 1},
        {"no overlay, closed at 2 s", false, false, 2.0, 2.0, 1},
        {"no overlay, the ad gone", false, true, -1, 0.0, 0},
        {"overlay, the ad gone", true, true, -1, 0.0, 0},
    };
    for (const Case& c : cases) {
        Restart();
        // A case without the overlay must not find the one created by the case before it.
        LoadingTransition::Instance = nullptr;
        engine::PlayerPrefs::DeleteAll();
        fakes.clear();
        continued = 0;
        Build(1);
        LoadingTransition* overlay = c.overlay ? LoadingTransition::Create() : nullptr;
        if (overlay) {
            // Straight in and out, so the timing is the ad's.
            overlay->fadeIn = false;
            overlay->fadeOut = false;
        }
        fakes[0]->goneAtShow = c.gone;
        double continuedAt = -1;
        const double start = engine::Time::time();
        // True even when the ad is gone, since the policy accepts the show before the adapter is
        // asked for it. The loss appears in the show count and in the early continuation.
        EXPECT_TRUE(ads->ShowInterstitial(Log("win"), false, true, [&] {
            ++continued;
            continuedAt = engine::Time::time() - start;
        }, 0)) << c.name;
        bool closed = false;
        // A hundred steps of 0.1 s make 10 s, twice the 5 s limit, so a late second call would
        // still be counted.
        for (int i = 0; i < 100; ++i) {
            // The small margin absorbs rounding in the added-up frame times. Without it a close
            // meant for 2.0 s could slip to the next step.
            if (!closed && c.closeAt >= 0 && engine::Time::time() - start >= c.closeAt - 1e-6) {
                fakes[0]->Close();
                closed = true;
            }
            E().StepSeconds(0.1, 0.1);
        }
        EXPECT_EQ(continued, 1) << c.name;
        EXPECT_NEAR(continuedAt, c.expectAt, 0.25) << c.name;
        EXPECT_EQ(fakes[0]->interShows, c.shows) << c.name;
        // Counting and stamping belong to an ad that really displayed. Otherwise a lost ad would
        // use up the time gap for the next one.
        if (c.gone) {
            EXPECT_EQ(engine::PlayerPrefs::GetInt("ZORVAN_INTER_COUNT", 0), 0) << c.name << ": nothing counted";
            EXPECT_EQ(AdsManager::_lastTimeShowInters, -999) << c.name << ": nothing recorded";
        }
        // Whichever way the continuation was reached, the overlay must not stay up over the game.
        if (overlay) EXPECT_FALSE(overlay->isShowing) << c.name;
    }
}

}  // namespace
