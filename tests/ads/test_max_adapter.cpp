/*
 * Runs the MAX adapter and AdsManager together against a simulated ad network and checks when ads
 * are requested, retried, shown and closed. Build creates both and configures the network, Serve
 * activates remote values, and the network's script decides how a unit's loads and displays turn
 * out. Since first requests are scheduled seconds after start, scripts and remote values must be
 * in place after Build but before the game time at which the format asks. Times turns the
 * network's call counters into moments of game time, and Gaps turns those into whole seconds,
 * which is how retry delays are compared.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/RemoteConfigClient.h"
#include "platform/services/StandIns.h"
#include "sdk/Kernel.h"
#include "sdk/Services/Ads/AdsInstanceMaxLovin.h"
#include "sdk/Services/AdsManager.h"
#include "sdk/Services/FireBaseController.h"
#include "sdk/Services/LogParameterValueRetriever.h"
#include "sdk/Services/SharedRemoteConfigController.h"
#include "sdk/ZorvanSdkSetup.h"
#include "sdk/tracking_module/ZorvanLogCreator.h"
#include "tests/sdk/SdkFixture.h"
#include "tests/support/AnalyticsSupport.h"

using namespace ZorvanSdk;
using services::AdNetwork;

namespace {

class MaxAdapterTest : public sdktest::SdkTest {
public:
    AdsManager* ads = nullptr;
    AdsInstanceMaxLovin* max = nullptr;
    std::vector<bool> bannerShows;

    // There is one network for the whole process, so its counters and scripts are reached the same
    // way from the helpers and the tests.
    static AdNetwork& Net() { return AdNetwork::Get(); }

    void Build(const std::function<void(AdsInstanceMaxLovin*)>& configure = {}) {
        CreateKernelObject([&](engine::GameObject* root) {
            engine::GameObject* go = engine::GameObject::Create("AdsManager", root);
            max = go->AddComponent<AdsInstanceMaxLovin>();
            max->bannerId = "b";
            max->interstitialId = "i";
            max->videoId = "r";
            max->openId = "o";
            max->nativeBannerId = "m";
            // Runs after the default ids are set and before the manager is added, so a test can
            // replace an id or a switch before anything is started with it.
            if (configure) configure(max);
            ads = go->AddComponent<AdsManager>();
        });
        services::AdsSettings s;  // after the kit's own set-up, which configures the network
        s.loadDelay = 0;          // a load ends on the next frame
        Net().Configure(s);
        Net().autoClose = true;
        E().StepFrames(1);
        // The first frame may already have raised or posted something. Emptying both records here
        // makes a test count from the end of the set-up.
        bannerShows.clear();
        testsupport::Recorder().Clear();
        ads->onBannerShow.Action.Subscribe([this](bool v) { bannerShows.push_back(v); });
    }
    void Serve(const std::map<std::string, std::string>& values) {
        auto* local = services::RemoteConfig::Local();
        for (const auto& [k, v] : values) local->SetServerValue(k, v);
        local->FetchAsync(0, {});
        // The fetch gets a frame to finish before its values are activated.
        E().StepFrames(1);
        local->Activate();
        // The client is driven directly here, around the kit's own fetch, so the status that the
        // kit reads has to be set by hand.
        SharedRemoteConfigController::FetchStatus = ConfigFetchStatus::Fetched;
    }
    // Game times at which `count` went up while `seconds` of game time pass.
    std::vector<double> Times(const std::function<int()>& count, double seconds, double dt = 0.25) {
        std::vector<double> out;
        // Starts from the present count, so calls made before the measurement are left out.
        int last = count();
        double end = engine::Time::time() + seconds;
        while (engine::Time::time() < end) {
            E().StepFrames(1, dt);
            // Adds one entry per call, so two calls within a frame appear twice with the same
            // time. A time is exact to one frame, dt.
            for (int n = count(); last < n; ++last) out.push_back(engine::Time::time());
        }
        return out;
    }
    // Times 10, 18.25 and 26.5 give {8, 8}. Rounding down absorbs the frame or two by which a
    // request can be late, and fewer than two times give an empty list.
    static std::vector<int> Gaps(const std::vector<double>& t) {
        std::vector<int> out;
        for (size_t i = 1; i < t.size(); ++i) out.push_back(static_cast<int>(std::floor(t[i] - t[i - 1])));
        return out;
    }
    static std::function<int()> Creates(const std::string& unit) {
        // The unit is captured by copy, because the returned function is used after the argument
        // is gone. Banner and MREC are counted by created views, the full-screen formats by loads.
        return [unit] { return Net().createCalls(unit); };
    }
    static std::function<int()> Loads(const std::string& unit) {
        return [unit] { return Net().loadCalls(unit); };
    }
};

TEST_F(MaxAdapterTest, StartSchedulesEachFormat) {
    Build();
    // The MREC asks for nothing while this is off, and its row in the table would fail.
    Serve({{"load_native_ads", "true"}});
    while (!max->IsInitialized()) E().StepFrames(1, 0.05);
    EXPECT_TRUE(ads->TrueInitialized);
    double started = engine::Time::time();
    struct Case { const char* unit; bool view; double at; } cases[] = {
        {"r", false, 1}, {"m", true, 1}, {"i", false, 3}, {"b", true, 10}};
    std::map<std::string, double> first;
    // One second beyond the latest entry, the banner at 10 s.
    while (engine::Time::time() < started + 11) {
        E().StepFrames(1, 0.05);
        for (const Case& c : cases)
            if (!first.count(c.unit) && (c.view ? Net().createCalls(c.unit) : Net().loadCalls(c.unit)) > 0)
                first[c.unit] = engine::Time::time() - started;
    }
    // A format that made no request reads as 0 here and fails, since the expected times start at 1
    // s.
    for (const Case& c : cases) EXPECT_NEAR(first[c.unit], c.at, 0.15) << c.unit;
    EXPECT_EQ(Net().loadCalls("o"), 0);  // show_app_open_ads is off
}

// The delays read as a doubling wait held between 8 and 128 s: three waits of 8, then 16, 32, 64,
// 128 and 128 again. In the second banner case a successful load after four failures does not
// reset the count, so the next failure is the fifth and waits 32 s.
TEST_F(MaxAdapterTest, RetryDelays) {
    struct Case {
        const char* name;
        std::string unit;
        // Outcomes are used in order, one for each load of the unit.
        std::deque<bool> loads;
        std::function<void(AdsInstanceMaxLovin*)> between;  // after the first loads are used
        // How many requests must have gone out before `between` runs. For the second banner case
        // that is 5: four failures and the load.
        size_t loadsBefore;
        std::vector<int> gaps;
    } cases[] = {
        {"banner", "b", {false, false, false, false, false, false, false, false, false}, {}, 0,
         {8, 8, 8, 16, 32, 64, 128, 128}},
        {"banner after a load that followed four failures", "b", {false, false, false, false, true, false, false}, 
         [](AdsInstanceMaxLovin* m) { m->RequestBanner(false); }, 5, {32}},
        {"interstitial: fail, load, fail", "i", {false, true, false, false}, 
         [](AdsInstanceMaxLovin* m) { m->ShowInterstitial(false); }, 2, {8}},  // the close requests again
        {"rewarded", "r", {false, false, false, false, false}, {}, 0, {8, 8, 8, 16}},
        // Loaded, shown at once, failed to display: asked again at once, then the failure waits 8 s.
        {"app-open: fail, load, fail", "o", {false, true, false, false}, {}, 0, {8, 0, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Build();
        Serve({{"show_app_open_ads", "true"}});
        Net().Script(c.unit).loads = c.loads;
        // App-open ads are switched on for all cases here, so their display is made to fail in all
        // of them. A displayed one would stop the game clock while the delays are being measured.
        Net().Script("o").displays = {false};
        auto count = c.unit == "b" ? Creates(c.unit) : Loads(c.unit);
        if (c.between) {
            while (count() < static_cast<int>(c.loadsBefore)) E().StepFrames(1, 0.25);
            E().StepSeconds(1, 0.25);
            // Read before `between` acts, because that call may ask at once. Timing starts at the
            // request it causes, not at the loads before it.
            int before = count();
            c.between(max);
            while (count() == before) E().StepFrames(1, 0.25);
        } else {
            while (count() < 1) E().StepFrames(1, 0.25);
        }
        double total = 0;
        // One spare second for each gap covers late frames: {8, 8, 8, 16} is watched for 9 + 9 + 9
        // + 17 = 44 s.
        for (int g : c.gaps) total += g + 1;
        std::vector<double> t{engine::Time::time()};
        for (double x : Times(count, total)) t.push_back(x);
        std::vector<int> gaps = Gaps(t);
        // The spare time can let one more request in, so extra gaps are cut off. Taking the
        // smaller size means a list that is too short stays short and fails.
        gaps.resize(std::min(gaps.size(), c.gaps.size()));
        EXPECT_EQ(gaps, c.gaps);
    }
}

TEST_F(MaxAdapterTest, MRecIsNeverRetried) {
    Build();
    Serve({{"load_native_ads", "true"}});
    Net().Script("m").loads = {false};
    E().StepSeconds(2, 0.25);
    EXPECT_EQ(Net().createCalls("m"), 1);
    // Far longer than the 8 s first retry of the other formats. The state stays at Requesting
    // after the failure, so it does not tell a failed MREC from one still loading.
    E().StepSeconds(100, 0.5);
    EXPECT_EQ(Net().createCalls("m"), 1);
    EXPECT_EQ(max->_nativeBannerState, AdsInstance::AdsState::Requesting);
}

TEST_F(MaxAdapterTest, OnePendingRequestPerFormat) {
    Build();
    // Enough failures to last the whole test; a load that succeeded would end the chain being
    // watched.
    Net().Script("b").loads = std::deque<bool>(100, false);
    E().StepSeconds(11, 0.25);  // the first banner request failed; a retry waits 8 s
    ASSERT_EQ(Net().createCalls("b"), 1);
    ads->ClearAds();  // banner again after 1 s: the waiting retry is dropped
    // Requests fall about 1, 9 and 17 s after the clear. The next wait is 16 s and would end near
    // 33 s, outside the 30 s window, hence two gaps.
    std::vector<double> t = Times(Creates("b"), 30);
    ASSERT_FALSE(t.empty());
    // One chain: 1 s, then the retries (the counter goes on from 1).
    EXPECT_NEAR(t[0] - 11, 1, 0.3);
    EXPECT_EQ(Gaps(t), (std::vector<int>{8, 8}));
    // A refocus 31 minutes on asks at once, and still only one chain runs.
    int before = Net().createCalls("b");
    E().SendApplicationFocus(false);
    E().fakeClock()->Advance(31 * 60);
    E().Step();
    E().SendApplicationFocus(true);
    // Checked without stepping a frame, so the request has to be made inside the focus call
    // itself.
    EXPECT_EQ(Net().createCalls("b"), before + 1);
    t = Times(Creates("b"), 200, 0.5);
    // Two chains running side by side would put requests between each other and make some gap
    // shorter than the 8 s minimum.
    for (size_t i = 1; i < t.size(); ++i) EXPECT_GE(t[i] - t[i - 1], 7.9);
}

TEST_F(MaxAdapterTest, AFirstRequestThatReturnedEarlyLeavesTheFormatListening) {
    Build();  // load_native_ads off: the MREC's first request returns at once
    E().StepSeconds(12, 0.25);
    EXPECT_EQ(Net().createCalls("m"), 0);
    Serve({{"load_native_ads", "true"}});
    // The remote switch alone requests nothing. This check makes the adapter ask again.
    ads->CheckShowBanner();
    E().StepSeconds(1, 0.25);
    EXPECT_EQ(Net().createCalls("m"), 1);
    EXPECT_EQ(max->_nativeBannerState, AdsInstance::AdsState::Loaded);  // its loaded callback was heard
    EXPECT_TRUE(max->IsNativeReady());
    // With the MREC loaded, the switch has to show it and leave the banner hidden, so the two do
    // not appear together.
    ads->SwitchBanner(true);
    EXPECT_TRUE(Net().mrecVisible("m"));
    EXPECT_FALSE(Net().bannerVisible("b"));
}

TEST_F(MaxAdapterTest, RefocusAfterHalfAnHourRequestsFourFormats) {
    Build();
    Serve({{"load_native_ads", "true"}});
    // Long enough for all four first requests, the last of them at 10 s, so later calls can be put
    // down to the refocus.
    E().StepSeconds(12, 0.25);
    // 31 minutes out: every format but app-open asks again; a second gain soon after asks nothing.
    std::map<std::string, int> before{{"b", Net().createCalls("b")}, {"m", Net().createCalls("m")},
                                      {"i", Net().loadCalls("i")}, {"r", Net().loadCalls("r")}};
    E().SendApplicationFocus(false);
    E().fakeClock()->Advance(31 * 60);
    E().Step();
    E().SendApplicationFocus(true);
    // Some formats ask with a delay after the focus gain, so the counts are read a few seconds
    // later.
    E().StepSeconds(4, 0.1);
    EXPECT_EQ(Net().createCalls("b"), before["b"] + 1);
    EXPECT_EQ(Net().createCalls("m"), before["m"] + 1);
    EXPECT_EQ(Net().loadCalls("i"), before["i"] + 1);
    EXPECT_EQ(Net().loadCalls("r"), before["r"] + 1);
    // Sent without another loss before it. The earlier 31 minutes must not be counted a second
    // time.
    E().SendApplicationFocus(true);
    E().StepSeconds(4, 0.1);
    EXPECT_EQ(Net().createCalls("b"), before["b"] + 1);
}

TEST_F(MaxAdapterTest, BannerLoadPaths) {
    struct Case {
        const char* name;
        bool showOnLoad, notShow;
        AdsInstance::AdsState state;
        std::vector<bool> raised;
        bool loadedEvent;
    } cases[] = {
        {"shown", true, false, AdsInstance::AdsState::Showing, {true}, true},
        {"home screen: hidden", false, false, AdsInstance::AdsState::Hidden, {false}, true},
        {"NotShowBanner", true, true, AdsInstance::AdsState::Loaded, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Build();
        Serve({{"log_ads_state", "true"}});
        ZorvanAnalyticTracker::FirebaseReady = true;
        // Both flags are set ahead of the banner's request at 10 s, because the load callback
        // reads them to choose between showing, hiding and just keeping the banner.
        AdsManager::showBannerOnLoad = c.showOnLoad;
        AdsManager::NotShowBanner = c.notShow;
        E().StepSeconds(11, 0.25);
        EXPECT_EQ(max->_bannerState, c.state);
        EXPECT_EQ(bannerShows, c.raised);
        EXPECT_EQ(Net().bannerVisible("b"), c.state == AdsInstance::AdsState::Showing);
        bool loaded = false;
        // Other formats can report "loaded" as well, so the state and the type have to match
        // within the same event.
        for (const auto& r : testsupport::Events("ads_state"))
            loaded = loaded || (testsupport::Param(r, "ads_state") == "loaded" && testsupport::Param(r, "ads_type") == "banner");
        EXPECT_EQ(loaded, c.loadedEvent);
        if (c.state == AdsInstance::AdsState::Showing) EXPECT_FLOAT_EQ(AdsManager::BannerHeight, 150);
    }
}

TEST_F(MaxAdapterTest, CheckShowBannerRaisesTwiceAndHideUnderNoAdsStillHides) {
    Build();
    AdsManager::NotShowBanner = true;
    E().StepSeconds(11, 0.25);
    ASSERT_EQ(max->_bannerState, AdsInstance::AdsState::Loaded);
    AdsManager::NotShowBanner = false;
    ads->CheckShowBanner();
    // One check raises the event twice, so listeners must stand being told the same thing again.
    EXPECT_EQ(bannerShows, (std::vector<bool>{true, true}));
    EXPECT_TRUE(ads->IsBannerShowing());
    AdsManager::SetNoAds(true);
    bannerShows.clear();
    ads->ShowBanner();
    EXPECT_TRUE(bannerShows.empty());
    // No-ads blocks the show but not the hide; a banner already on screen when no-ads is bought
    // could not be taken down otherwise.
    ads->HideBanner();
    EXPECT_FALSE(Net().bannerVisible("b"));
    EXPECT_EQ(bannerShows, (std::vector<bool>{false}));
    ads->EnableNoAds();  // destroys banner and MREC
    // The state changes at once, while the view object is looked for a frame later, when its
    // destruction has taken effect.
    EXPECT_EQ(max->_bannerState, AdsInstance::AdsState::Failed);
    E().StepFrames(1);
    EXPECT_EQ(Net().viewObject("b", false), nullptr);
}

TEST_F(MaxAdapterTest, BadBannerHeightIsZero) {
    Build();
    // Set before the banner's request at 10 s. A negative height must come out as 0, or a layout
    // that adds its own margin to BannerHeight would shrink.
    Net().Script("b").bannerHeight = -4;
    E().StepSeconds(11, 0.25);
    EXPECT_FLOAT_EQ(AdsManager::BannerHeight, 0);
}

// The order of choice for the interstitial id: the test id, then the pam id if it is enabled and
// not empty, then the by-level row, then the stored id, then the editor's. A row applies from its
// key upwards, so with key 5 level 7 gets "five", while level 2 lies below the first row and gets
// "stored".
TEST_F(MaxAdapterTest, UnitIds) {
    struct Case {
        const char* name;
        bool testAds;
        std::map<std::string, std::string> remote;
        std::string mirrored;  // stored "max_inter_ad_id"
        int level;
        std::string expect;
    } cases[] = {
        {"test ads", true, {}, "", 1, "ca-app-pub-3940256099942544/1033173712"},
        {"pam with an id", false, {{"enabled_pam", "true"}, {"pam_max_interstitial_id", "pam"}}, "", 1, "pam"},
        {"pam empty: mirrored", false, {{"enabled_pam", "true"}, {"pam_max_interstitial_id", ""}}, "stored", 1, "stored"},
        {"a by-level row", false,
         {{"by_level_condition_max_interstitial_id", R"({"data":[{"key":5,"value":"five"}]})"}}, "stored", 7, "five"},
        {"below the first row", false,
         {{"by_level_condition_max_interstitial_id", R"({"data":[{"key":5,"value":"five"}]})"}}, "stored", 2, "stored"},
        {"empty mirrored: the editor id", false, {}, "", 1, "i"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        engine::PlayerPrefs::DeleteAll();
        // Written before Build, so that the stored id is there when the adapter starts.
        if (!c.mirrored.empty()) engine::PlayerPrefs::SetString("max_inter_ad_id", c.mirrored);
        Build([&](AdsInstanceMaxLovin* m) { m->testAds = c.testAds; });
        if (!c.remote.empty()) Serve(c.remote);
        E().StepSeconds(4, 0.25);  // the kit's own fetch builds the by-level tables
        DummyLogParameterValueRetriever::SetUserPropertyLevel(c.level);
        EXPECT_EQ(max->InterstitialId(), c.expect);
    }
}

TEST_F(MaxAdapterTest, CrossingARowRequestsWithTheNewId) {
    Build();
    Serve({{"by_level_condition_max_interstitial_id", R"({"data":[{"key":5,"value":"five"}]})"}});
    DummyLogParameterValueRetriever::SetUserPropertyLevel(1);
    E().StepSeconds(5, 0.25);
    EXPECT_EQ(Net().loadCalls("i"), 1);
    EXPECT_TRUE(max->IsInterstitialReady());
    DummyLogParameterValueRetriever::SetUserPropertyLevel(6);
    max->IsInterstitialReady();  // the policy asks: the old ad is still there, the new id is requested
    EXPECT_EQ(Net().loadCalls("five"), 1);
    // The new id is noted as soon as it is requested, before the load has ended; otherwise each
    // further question would send another request.
    EXPECT_EQ(max->loadedId(AdTypeLog::interstitial), "five");
    E().StepFrames(2);
    EXPECT_TRUE(max->IsInterstitialReady());
}

// The launch count must exceed min_to_show_app_open_ads: with 2 set, the second launch requests
// nothing and the third does. No-ads and a completed loading screen stop the display but not the
// request.
TEST_F(MaxAdapterTest, AppOpen) {
    struct Case {
        const char* name;
        int launches;
        bool noAds, loadingComplete;
        bool requested, shown;
    } cases[] = {
        {"second launch", 2, false, false, false, false},
        {"third launch", 3, false, false, true, true},
        {"no-ads", 3, true, false, true, false},
        {"loading complete", 3, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        engine::PlayerPrefs::SetInt("ZORVAN_APP_OPEN_COUNT", c.launches - 1);  // the kernel counts this launch
        // Both the launch count and no-ads are set before Build, since they have to hold while the
        // kernel and the adapter start.
        AdsManager::SetNoAds(c.noAds);
        Build();
        Serve({{"show_app_open_ads", "true"}, {"min_to_show_app_open_ads", "2"}});
        Kernel::loadingComplete = c.loadingComplete;
        // Has to follow Build, which turns automatic closing on. The card must stay up for the
        // clock to be checked.
        Net().autoClose = false;
        E().StepSeconds(0.9, 0.05);
        EXPECT_EQ(Net().loadCalls("o") > 0, c.requested);
        EXPECT_EQ(Net().cardShowing(), c.shown);
        if (!c.shown) continue;
        E().StepFrames(2);
        EXPECT_EQ(engine::Time::timeScale(), 0);  // its display stops the clock
        EXPECT_TRUE(Net().CloseCard());
        E().StepFrames(2);
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_EQ(max->_appOpenAdsState, AdsInstance::AdsState::Closed);
        int loads = Net().loadCalls("o");
        // A closed app-open ad stays closed, unlike an interstitial, which is requested again on
        // its close.
        E().StepSeconds(60, 0.5);
        EXPECT_EQ(Net().loadCalls("o"), loads);  // not requested again
    }
}

TEST_F(MaxAdapterTest, InterstitialCloseRunsTheContinuationAndRequestsAgain) {
    Build();
    ZorvanAnalyticTracker::FirebaseReady = true;
    E().StepSeconds(5, 0.25);
    ASSERT_TRUE(max->IsInterstitialReady());
    int continued = 0;
    int loads = Net().loadCalls("i");
    // Events from start-up are dropped, so the counts below belong to this one show.
    testsupport::Recorder().Clear();
    ASSERT_TRUE(ads->ShowInterstitial(ZorvanLogCreator::CreateDefaultLogInterstitial("win"), false, false,
                                      [&] { ++continued; }, 0));
    E().StepFrames(2);
    EXPECT_TRUE(Net().cardShowing());
    EXPECT_EQ(continued, 0);
    // Taken while the ad is up, so the show's own screen event is already included and the one
    // added by the close stands out.
    size_t views = testsupport::Events("screen_view").size();
    E().StepSeconds(3.5, 0.1);  // the card closes itself after its countdown
    E().StepFrames(3);
    EXPECT_FALSE(Net().cardShowing());
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(Net().loadCalls("i"), loads + 1);  // at once
    auto durations = testsupport::Events("ad_duration");
    ASSERT_EQ(durations.size(), 1u);
    EXPECT_EQ(testsupport::Param(durations[0], "medationPlatform"), "applovinmax");
    EXPECT_EQ(testsupport::Events("screen_view").size(), views + 1);  // the last screen again
    EXPECT_FALSE(testsupport::Events("paid_ad_impression").empty());
    // Past the 3.5 s that covered the close, to catch a delayed second run of the continuation.
    E().StepSeconds(6, 0.25);
    EXPECT_EQ(continued, 1);
}

TEST_F(MaxAdapterTest, GdprStatusOncePerInstallation) {
    ZorvanAnalyticTracker::FirebaseReady = true;
    Build();
    E().StepSeconds(2, 0.25);
    // The mark must not be saved ahead of the event, or a game closed in between would never send
    // it.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("TRACKING_GDPR_FIREBASE_MAX"));  // not before the post
    E().StepSeconds(2, 0.25);
    auto events = testsupport::Events("gdpr_status");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(testsupport::Param(events[0], "status"), "false");  // the consent setting's answer
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("TRACKING_GDPR_FIREBASE_MAX"));
    // The saved values are deliberately not deleted here. The mark left by the first run is what
    // keeps the second from posting.
    Restart();
    ZorvanAnalyticTracker::FirebaseReady = true;
    Build();
    E().StepSeconds(5, 0.25);
    EXPECT_TRUE(testsupport::Events("gdpr_status").empty());
}

TEST_F(MaxAdapterTest, RewardedCloseAndShowIdLogsOnlyTails) {
    Build([](AdsInstanceMaxLovin* m) { m->interstitialId = "interstitial-unit-123456"; });
    E().StepSeconds(4, 0.25);
    engine::LogCapture log;
    max->ShowId();
    // Just the last six characters of "interstitial-unit-123456" may appear, so the log cannot
    // give away the whole id.
    EXPECT_TRUE(engine::Debug::Contains("MaxId :InterstitialId:123456"));
    EXPECT_FALSE(engine::Debug::Contains("interstitial-unit"));

    ASSERT_TRUE(max->IsVideoAdsReady());
    // The adapter is called directly and not through the manager, so the flag is raised by hand
    // for the close to clear.
    AdsManager::VideoOpened = true;
    max->ShowVideoAds();
    E().StepSeconds(6, 0.25);  // the card grants and closes itself
    int loads = Net().loadCalls("r");
    E().StepSeconds(1.1, 0.1);
    EXPECT_EQ(Net().loadCalls("r"), loads + 1);  // requested 1 s after the close
    EXPECT_TRUE(AdsManager::VideoOpened);
    // 1.1 + 2.0 = 3.1 s since the counter was read, just past the 3 s. The flag outlives the new
    // request, which comes after 1 s.
    E().StepSeconds(2.0, 0.1);
    EXPECT_FALSE(AdsManager::VideoOpened);  // 3 s after the close
}

TEST_F(MaxAdapterTest, TestModeAsksForTheAdvertisingIdFirst) {
    // The call record is shared, so it is emptied before Build to make the count of 1 belong to
    // this start alone.
    services::ClientCalls::Clear();
    Build([](AdsInstanceMaxLovin* m) {
        m->test = true;
        m->testDeviceAdvertisingId = "device-x";
    });
    engine::LogCapture log;
    E().StepSeconds(0.7, 0.05);
    EXPECT_TRUE(engine::Debug::Contains("quabe advertisingId none False "));
    EXPECT_EQ(services::ClientCalls::Count("max", "SetTestDeviceAdvertisingIdentifiers"), 1);
    // Asking for the advertising id delays the start but must not block it: the adapter is
    // initialized within the same 0.7 s.
    EXPECT_TRUE(max->IsInitialized());
}

}  // namespace
