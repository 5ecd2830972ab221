/*
 * Drives the ads manager through rewarded videos and interstitials, first over scripted fake
 * adapters, then over the AdMob and MAX ones. A test builds its adapters onto a game object, asks
 * the manager for a show, and reads back the adapters, the manager's static flags and the recorded
 * analytics events. The MAX tests put a simulated network underneath and step the engine's clock,
 * so that loads, displays, closes and retries come due in a known order. Reward callbacks count
 * their runs, because running twice is as wrong as not running.
 */
#include "tests/ads/AdsFixture.h"

#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"
#include "platform/services/ServiceSettings.h"
#include "sdk/Services/FireBaseController.h"
#include "sdk/Services/Ads/AdsInstanceAdmob.h"
#include "sdk/Services/Ads/AdsInstanceMaxLovin.h"
#include "sdk/tracking_module/ZorvanAnalyticTracker.h"
#include "sdk/tracking_module/ZorvanLogAdEvents.h"

using namespace ZorvanSdk;
using namespace adstest;

namespace {

// The placement set here travels with the show; the first test finds it again in
// RewardedLogPlacement.
std::shared_ptr<ZorvanLogVideoRewarded> Video(const std::string& placement) {
    auto log = ZorvanLogVideoRewarded::Make();
    log->placement = placement;
    return log;
}

// Counts for one client at a time, since one event can be recorded for both firebase and
// appsflyer. The cast lets the result be compared with plain int literals.
int Sent(const std::string& name, const std::string& client = "firebase") {
    return static_cast<int>(services::Analytics::Recorder()->Events(name, client).size());
}

class RewardedTest : public AdsManagerTest {
protected:
    // Both flags are static, so they are set before each test body. While FirebaseReady is false,
    // a firebase event such as video_rewarded waits in a queue and Sent would not see it.
    void SetUp() override {
        ZorvanAnalyticTracker::FirebaseReady = true;
        FireBaseController::DependencyStatusAvailable = true;
    }
};

TEST_F(RewardedTest, FirstAdapterWithAVideoShowsItAndTheRewardRunsOnceBeforeItsEvents) {
    Serve("mediation_platform", "fake");
    Build(2, 0, [&](engine::GameObject*) {
        for (FakeAds* f : fakes) f->remoteActive = true;
    });
    // Set once more after Build, so that the show below runs with both flags true whatever
    // happened during the build.
    ZorvanAnalyticTracker::FirebaseReady = true;
    FireBaseController::DependencyStatusAvailable = true;
    ASSERT_EQ(ads->_readyAdsInstances.size(), 2u);
    // With no video in the first adapter, the manager has to pass on to the second: 0 shows on
    // one, 1 on the other.
    fakes[0]->videoReady = false;
    // No event count can be -1, so finding 0 later proves both that the callback ran and that no
    // video_rewarded had been recorded by then.
    int rewarded = 0, eventsAtReward = -1;
    ads->ShowVideoAds([&] {
        ++rewarded;
        eventsAtReward = Sent("video_rewarded") + Sent("video_rewarded", "appsflyer");
    }, Video("winx2"));
    EXPECT_EQ(fakes[0]->videoShows, 0);
    EXPECT_EQ(fakes[1]->videoShows, 1);
    EXPECT_TRUE(AdsManager::VideoOpened);
    EXPECT_FLOAT_EQ(AdsManager::_lastTimeShowRewardAds, static_cast<float>(engine::Time::time()));
    EXPECT_EQ(ZorvanAnalyticTracker::RewardedLogPlacement, "winx2");
    EXPECT_EQ(Sent("show_video"), 1);
    EXPECT_EQ(Sent("show_video", "appsflyer"), 1);
    auto views = services::Analytics::Recorder()->Events("screen_view", "firebase");
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(std::get<std::string>(views[0].Param("screen_name")->value), "RewardedAds");
    EXPECT_EQ(rewarded, 0) << "closed early: nothing yet";
    // Stands for the user finishing the video. The callback runs first, then video_rewarded goes
    // to both clients and af_ad_view to appsflyer.
    fakes[1]->Reward();
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(eventsAtReward, 0);
    EXPECT_EQ(Sent("video_rewarded"), 1);
    EXPECT_EQ(Sent("video_rewarded", "appsflyer"), 1);
    EXPECT_EQ(Sent("af_ad_view", "appsflyer"), 1);
}

TEST_F(RewardedTest, NothingLoadedNothingHappensAndNoAdsDoesNotStopVideos) {
    Build(1);
    fakes[0]->videoReady = false;
    int rewarded = 0;
    // With no video loaded the callback is dropped, not kept for later: after the next show and
    // its reward the count is 1, where a kept callback would make it 2.
    ads->ShowVideoAds([&] { ++rewarded; }, Video("winx2"));
    EXPECT_EQ(fakes[0]->videoShows, 0);
    EXPECT_FALSE(AdsManager::VideoOpened);
    fakes[0]->videoReady = true;
    ads->EnableNoAds();
    ads->ShowVideoAds([&] { ++rewarded; }, Video("winx2"));
    fakes[0]->Reward();
    EXPECT_EQ(rewarded, 1);
    ads->ShowVideoAds(nullptr, Video("test"));  // a bare show: the reward runs nothing
    // The count staying at 1 also shows that the callback of the earlier show is not run a second
    // time.
    fakes[0]->Reward();
    EXPECT_EQ(rewarded, 1);
}

TEST_F(RewardedTest, AdMobStubRewardsInsideTheShow) {
    // No fakes are built here; the callback adds the one adapter the manager can use.
    Build(0, 0, [](engine::GameObject* go) { go->AddComponent<AdsInstanceAdmob>(); });
    engine::LogCapture cap;
    int rewarded = 0;
    EXPECT_TRUE(ads->IsVideoAdsReady());
    EXPECT_FALSE(ads->IsInterstitialAdsReady());
    ads->ShowVideoAds([&] { ++rewarded; }, Video("winx2"));
    // Checked without stepping the engine, because this adapter calls the reward before
    // ShowVideoAds returns.
    EXPECT_EQ(rewarded, 1);
    EXPECT_TRUE(cap.Has("Dummy : ShowVideoAds"));
}

// The smallest MAX adapter over the simulated network.
class MaxTest : public RewardedTest {
protected:
    // Null until BuildMax has run its callback, so call BuildMax before using it.
    AdsInstanceMaxLovin* max = nullptr;
    services::AdNetwork& Net() { return services::AdNetwork::Get(); }
    // The settings go in before Build, so the adapter starts up with a load delay of 2 s. The two
    // ids are the keys under which the tests later script the network and count its load calls.
    // With autoClose on, a card ends by itself and a test has only to step the clock.
    void BuildMax() {
        services::ServiceSettings s;
        s.ads.loadDelay = 2;
        services::Services::SetSettings(s);
        Build(0, 0, [&](engine::GameObject* go) {
            max = go->AddComponent<AdsInstanceMaxLovin>();
            max->interstitialId = "inter";
            max->videoId = "video";
        });
        Net().autoClose = true;
    }
};

TEST_F(MaxTest, RequestsAfterTheStartAfterAFailureAndAfterAClose) {
    // One scripted result: the first rewarded load fails, and the retry further down succeeds.
    Net().Script("video").loads = {false};
    BuildMax();
    // Set up at 0.5 s, started a frame later; rewarded 1 s and interstitial 3 s after that.
    EXPECT_TRUE(max->IsInitialized());
    EXPECT_EQ(ads->_readyAdsInstances.size(), 1u);
    E().StepSeconds(0.5, 0.1);
    EXPECT_EQ(Net().loadCalls("video"), 1);
    EXPECT_EQ(Net().loadCalls("inter"), 0);
    E().StepSeconds(2.0, 0.1);
    EXPECT_EQ(Net().loadCalls("inter"), 1);
    // The rewarded load failed at 2 s; the retry comes 8 s later.
    E().StepSeconds(7.0, 0.1);
    EXPECT_EQ(Net().loadCalls("video"), 1);
    // Counted from the end of BuildMax, the first request falls within 0.5 s, its failure 2 s
    // later and the retry 8 s after that, so between 10 and 10.5 s. It is therefore still missing
    // at 9.5 s and there at 11.5 s.
    E().StepSeconds(2.0, 0.1);
    EXPECT_EQ(Net().loadCalls("video"), 2);
    E().StepSeconds(2.5, 0.1);
    ASSERT_TRUE(ads->IsVideoAdsReady());
    EXPECT_TRUE(ads->isVideoReady) << "the loaded video raised VideoLoaded(true)";

    int rewarded = 0;
    ads->ShowVideoAds([&] { ++rewarded; }, Video("winx2"));
    EXPECT_TRUE(Net().cardShowing());
    E().StepSeconds(5.5, 0.1);  // the card's 5 s in real time, the game held meanwhile
    EXPECT_FALSE(Net().cardShowing());
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(Sent("paid_ad_impression"), 1);
    EXPECT_EQ(std::get<std::string>(services::Analytics::Recorder()->Events("paid_ad_impression")[0]
                                        .Param("ad_format")->value),
              "rewarded");
    // The card closed about 0.5 s before the previous step ended, so this lands about 2.5 s after
    // the close: past the 1 s of the new request, short of the 3 s that clear VideoOpened. The
    // next 1.5 s pass that mark too.
    E().StepSeconds(2.0, 0.1);
    EXPECT_TRUE(AdsManager::VideoOpened);
    EXPECT_EQ(Net().loadCalls("video"), 3) << "requested again 1 s after the close";
    E().StepSeconds(1.5, 0.1);
    EXPECT_FALSE(AdsManager::VideoOpened) << "cleared 3 s after the close";
}

TEST_F(MaxTest, VideoThatFailsToDisplayClearsVideoOpenedAndRewardsNothing) {
    // The load succeeds and the display fails, so the video counts as ready and the failure comes
    // only after the show was asked for.
    Net().Script("video").displays = {false};
    BuildMax();
    E().StepSeconds(3.5, 0.1);
    ASSERT_TRUE(ads->IsVideoAdsReady());
    int rewarded = 0;
    ads->ShowVideoAds([&] { ++rewarded; }, Video("winx2"));
    // The flag goes up with the request, before the network has answered; the failed display takes
    // it down within 0.3 s, without the 3 s wait that follows a normal close.
    EXPECT_TRUE(AdsManager::VideoOpened);
    E().StepSeconds(0.3, 0.1);
    EXPECT_FALSE(AdsManager::VideoOpened);
    EXPECT_EQ(rewarded, 0);
    EXPECT_FALSE(Net().cardShowing());
}

TEST_F(MaxTest, InterstitialCloseRunsTheContinuationAndLogsItsRevenue) {
    BuildMax();
    // Long enough for the later interstitial request and its 2 s load.
    E().StepSeconds(6, 0.1);
    ASSERT_TRUE(ads->IsInterstitialAdsReady());
    int continued = 0;
    auto log = ZorvanLogShowInterstitial::Make();
    log->placement = "win";
    log->level = 3;
    ASSERT_TRUE(ads->ShowInterstitial(log, false, true, [&] { ++continued; }, 0));
    // The interstitial is still up after 2 s and gone after 3.5 s, and the continuation waits for
    // the close, not for the show.
    E().StepSeconds(2.0, 0.1);
    EXPECT_TRUE(Net().cardShowing());
    EXPECT_EQ(continued, 0);
    E().StepSeconds(1.5, 0.1);
    EXPECT_FALSE(Net().cardShowing());
    EXPECT_EQ(continued, 1);
    auto paid = services::Analytics::Recorder()->Events("paid_ad_impression");
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(std::get<std::string>(paid[0].Param("ad_placement")->value), "win");
    EXPECT_EQ(std::get<std::string>(paid[0].Param("ad_format")->value), "interstitial");
    EXPECT_EQ(Sent("ad_revenue", "appsflyer"), 1);
    // Extra time after the close, to catch a continuation that runs twice. The second load call is
    // the one made at the close; the first was made at the start.
    E().StepSeconds(6, 0.1);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(Net().loadCalls("inter"), 2) << "a new request at the close";
}

}  // namespace
