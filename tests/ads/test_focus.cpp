/*
 * Drives AdsManager through simulated focus, pause and banner calls, with a recording adapter
 * instead of an ad network, and judges it by log lines, static flags and the adapter's call list.
 * Build puts the adapter and the manager on one object under the kernel; Serve then supplies
 * remote values, and Away plays a focus loss and return around a jump of the real clock. Much of
 * the state read here is static on AdsManager, so the rules table calls Restart before each case.
 * Game time and real time move separately: count-downs need stepped frames, while the length of an
 * absence comes from the fake clock.
 */
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/services/RemoteConfigClient.h"
#include "sdk/Kernel.h"
#include "sdk/Services/Ads/SyncToBanner.h"
#include "sdk/Services/AdsManager.h"
#include "sdk/Services/FireBaseController.h"
#include "sdk/Services/SharedRemoteConfigController.h"
#include "sdk/ZorvanSdkSetup.h"
#include "tests/sdk/SdkFixture.h"
#include "tests/support/RemoteSupport.h"

using namespace ZorvanSdk;

namespace {

// An adapter that records the banner calls the service makes.
struct BannerProbe : AdsInstance {
    ENGINE_TYPE_TAG(BannerProbe, AdsInstance, "Tests.BannerProbe")
public:
    std::vector<std::string> calls;
    bool showing = false, nativeReady = false;
    int newAds = 0;
    void SetupAction(int index, IntAction* a, BooleanAction* b, BaseAction<>* c, BooleanAction* d, bool e,
                     BaseAction<>* f) override {
        // The base receives the callbacks before CheckInitialized runs. The flags are set in the
        // same call, so the adapter counts as ready at once, without waiting for consent or a
        // network.
        AdsInstance::SetupAction(index, a, b, c, d, e, f);
        SetConsentReady(true);
        SetInitialized(true);
        CheckInitialized();
    }
    void ShowVideoAds() override {}
    void LoadVideoAds() override {}
    bool IsVideoAdsReady() override { return false; }
    bool IsInterstitialReady() override { return false; }
    bool ShowInterstitial(bool) override { return false; }
    void CheckShowBanner() override { calls.push_back("check"); }
    bool BannerIsShowing() override { return showing; }
    bool IntersIsShowing() override { return false; }
    bool VideoIsShowing() override { return false; }
    void DestroyBanner() override { calls.push_back("destroy"); }
    bool IsInitialized() override { return true; }
    void HideBanner() override { calls.push_back("hide"); }
    void ShowBanner() override { calls.push_back("show"); }
    void HideNativeBanner() override { calls.push_back("hideNative"); }
    void ShowNativeBanner() override { calls.push_back("showNative"); }
    bool IsNativeReady() override { return nativeReady; }
    bool IsRemoteActive() override { return true; }
    void RequestNewAds() override { ++newAds; }
    void ShowDebugger() override {}
    // Lets a test run the base's reaction to a displayed ad, which stops the game clock, without
    // showing one.
    void StopClock() { OnAdsShowed(); }
};

// A case compares all of these with its own expected line: the equal one must be logged and the
// others must be absent. An empty expectation equals none, so then no rule may have spoken. A new
// rule's line has to be added here, or its wording is not checked at all. The 3 s rule and the
// OnApplicationFocusValid rule are expected by no case and are checked for absence alone.
const char* const kRuleLines[] = {
    "Show inters fail :Dispose all ads",
    "Show inters fail : Kernel not ready",
    "Show inters fail : Time too soon < 3s",
    "Show inters fail : OnApplicationFocusValid is False",
    "Show inters fail : _applicationOutTime too long",
    "Show inters fail : _applicationOutTime too short",
    "RemoteConfigKey.turn_off_focus_ads.GetValueBoolean()True",
};

class FocusTest : public sdktest::SdkTest {
protected:
    AdsManager* ads = nullptr;
    BannerProbe* probe = nullptr;

    // With waitKernel the game runs in 0.1 s frames until the kernel reports ready or game time
    // reaches 35 s. Running out of time fails nothing here, so a test that depends on the kernel
    // has to assert it. With false it returns straight after creation and the caller steps the
    // frames.
    void Build(bool waitKernel = true) {
        CreateKernelObject([&](engine::GameObject* root) {
            engine::GameObject* go = engine::GameObject::Create("AdsManager", root);
            // Added before AdsManager, so the adapter is already on the object when the manager
            // arrives.
            probe = go->AddComponent<BannerProbe>();
            ads = go->AddComponent<AdsManager>();
        });
        while (waitKernel && !Kernel::IsReady() && engine::Time::time() < 35) E().StepFrames(1, 0.1);
    }
    void Serve(const std::string& key, const std::string& value) { testsupport::ServeFetched(E(), key, value); }
    // Out of focus for `seconds` of real time (the game clock moves at most a frame).
    void Away(double seconds) {
        E().SendApplicationFocus(false);
        // Moves real time alone, so a count-down in game seconds does not run on during the
        // absence.
        E().fakeClock()->Advance(seconds);
        E().Step();
        E().SendApplicationFocus(true);
    }
};

TEST_F(FocusTest, Rules) {
    // The thresholds show in pairs of rows. With no remote values 5 s away is too short, 20 s is
    // tried and 2400 s is too long. With seconds_to_dispose_ads at 120, 200 s disposes and asks
    // for new ads once, while 60 s does not. At 0 the same 200 s is tried, and with both settings
    // negative even 2 s away is tried.
    struct Case {
        const char* name;
        double playFirst;  // game seconds before the focus loss
        double away;
        int appLeaving;
        std::map<std::string, std::string> remote;
        bool remoteReady;
        const char* line;  // the rule's log line; empty: the focus ad is tried
        // 9 means the count-down from 10 has begun; 0 means it was cleared or started at 0. For
        // instance, "too short" goes in with 10 and comes out with 0.
        int appLeavingAfter;
        bool tried;
        int newAds;
    } cases[] = {
        {"too short", 10, 5, 10, {}, false, "Show inters fail : _applicationOutTime too short", 0, false, 0},
        {"tried; the count-down starts", 10, 20, 10, {}, false, "", 9, true, 0},
        {"too long", 10, 40 * 60, 10, {}, false, "Show inters fail : _applicationOutTime too long", 0, false, 0},
        // The kernel loads at about 3.2 s, so 2 s after start the kernel rule comes first.
        {"2 s after start", 2, 0.2, 10, {}, false, "Show inters fail : Kernel not ready", 0, false, 0},
        {"turned off; the count-down still runs", 10, 20, 10, {{"turn_off_focus_ads", "true"}}, true,
         "RemoteConfigKey.turn_off_focus_ads.GetValueBoolean()True", 9, false, 0},
        {"dispose off at 0", 10, 200, 0, {{"seconds_to_dispose_ads", "0"}}, true, "", 0, true, 0},
        {"dispose at 120", 10, 200, 5, {{"seconds_to_dispose_ads", "120"}}, true,
         "Show inters fail :Dispose all ads", 0, false, 1},
        {"dispose at 120, a short absence", 10, 60, 0, {{"seconds_to_dispose_ads", "120"}}, true, "", 0, true, 0},
        {"negative values", 10, 2, 0, {{"seconds_to_dispose_ads", "-5"}, {"min_seconds_out_focus", "-3"}}, true, "", 0,
         true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Waiting for the kernel would take game time past the 2 s this case wants, so Build
        // returns early and the loop below plays up to that moment.
        bool early = c.playFirst < 3;
        Build(!early);
        for (const auto& [k, v] : c.remote) Serve(k, v);
        FireBaseController::FireBaseRemoteReady = c.remoteReady;
        if (early) {
            while (engine::Time::time() < c.playFirst) E().StepFrames(1, 0.1);
            ASSERT_FALSE(Kernel::IsReady());
        } else {
            ASSERT_TRUE(Kernel::IsReady());
            E().StepSeconds(c.playFirst, 0.5);
        }
        int notShown = 0;
        // The probe has no interstitial to give, so a tried focus ad ends in one callback with
        // true. A rule that stops the attempt earlier leaves the count at 0.
        AdsManager::OnInterstitialAdsNotShow = [&](bool v) { notShown += v ? 1 : 0; };
        AdsManager::AppLeaving = c.appLeaving;
        engine::LogCapture log;
        Away(c.away);
        // Three short frames let the work started by the focus gain run, yet stay well under a
        // second, so the count-down takes one step, 10 to 9.
        E().StepSeconds(0.15, 0.05);
        EXPECT_EQ(AdsManager::AppLeaving, c.appLeavingAfter);
        for (const char* line : kRuleLines)
            EXPECT_EQ(engine::Debug::Contains(std::string("Ads:Zorvan ") + line), std::string(line) == c.line) << line;
        EXPECT_EQ(notShown, c.tried ? 1 : 0);
        EXPECT_EQ(probe->newAds, c.newAds);
        EXPECT_TRUE(engine::Debug::Contains("Service:Zorvan OnApplicationFocus:hasFocus=True"));
    }
}

TEST_F(FocusTest, AppLeavingCountsDownOneASecond) {
    Build();
    E().StepSeconds(10, 0.5);
    AdsManager::AppLeaving = 10;
    Away(20);
    E().StepSeconds(0.15, 0.05);  // the focus ad is refused; the count starts
    EXPECT_TRUE(AdsManager::countingDown);
    std::vector<int> seen;
    // Eleven readings a second apart, the first taken when the count already stands at 9. The
    // tenth reads 0 and the eleventh must still read 0, which shows that the count stops there and
    // does not go negative.
    for (int i = 0; i < 11; ++i) {
        seen.push_back(AdsManager::AppLeaving);
        E().StepSeconds(1.0, 0.05);
    }
    EXPECT_EQ(seen, (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0}));
    EXPECT_FALSE(AdsManager::countingDown);
}

TEST_F(FocusTest, AFocusAdAttemptClearsBannerOpenedThreeSecondsLater) {
    Build();
    E().StepSeconds(10, 0.5);
    AdsManager::BannerOpened = true;
    Away(20);
    E().StepSeconds(0.15, 0.05);
    // 0.15 + 2.7 = 2.85 s after the return, just short of the 3 s; the next 0.4 s makes 3.25 s and
    // passes it.
    E().StepSeconds(2.7, 0.1);
    EXPECT_TRUE(AdsManager::BannerOpened);
    E().StepSeconds(0.4, 0.1);
    EXPECT_FALSE(AdsManager::BannerOpened);
}

TEST_F(FocusTest, PauseRecordsTheTimeOut) {
    Build();
    E().StepSeconds(10, 0.5);
    engine::LogCapture log;
    E().SendApplicationPause(true);
    EXPECT_TRUE(engine::Debug::Contains("Service:Zorvan OnApplicationPause:pauseStatus=True"));
    // The stamp is in real seconds since start-up, not game time. No focus loss is sent in this
    // test, so the 5 s absence found below can come from this stamp alone.
    EXPECT_NEAR(ads->_applicationOutTime, engine::Time::realtimeSinceStartup(), 0.01);
    // Paused 5 s ago by the pause alone: the focus gain finds the absence too short.
    E().fakeClock()->Advance(5);
    E().Step();
    E().SendApplicationFocus(true);
    EXPECT_TRUE(engine::Debug::Contains("Ads:Zorvan Show inters fail : _applicationOutTime too short"));
}

TEST_F(FocusTest, FocusGainUndoesOnlyAnAdsClockStop) {
    Build();
    // A level paused under a popup stays paused.
    engine::Time::SetTimeScale(0);
    Away(20);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // An ad stopped a running clock: the focus gain restarts it.
    engine::Time::SetTimeScale(1);
    probe->StopClock();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    Away(20);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(FocusTest, WallClockSetBackCountsAsNoAbsence) {
    Build();
    // With a limit of 1 s, an ordinary 20 s absence would be long enough to dispose the ads and
    // raise newAds.
    Serve("seconds_to_dispose_ads", "1");
    FireBaseController::FireBaseRemoteReady = true;
    E().StepSeconds(10, 0.5);
    E().SendApplicationFocus(false);
    // Done between the loss and the return, so by wall clock the return lies almost an hour before
    // the loss. The negative difference must not count as a long absence.
    E().fakeClock()->SetWallBase(1704067200000LL - 3600 * 1000);  // an hour back
    E().fakeClock()->Advance(20);
    E().Step();
    E().SendApplicationFocus(true);
    EXPECT_EQ(probe->newAds, 0);
}

TEST_F(FocusTest, BannerCallsReachTheReadyAdapters) {
    Build();
    ads->ShowBanner();
    EXPECT_TRUE(AdsManager::showBannerOnLoad);
    ads->HideBanner();
    EXPECT_FALSE(AdsManager::showBannerOnLoad);
    ads->DestroyBanner();
    {
        engine::LogCapture log;
        ads->CheckShowBanner();
        EXPECT_TRUE(engine::Debug::Contains("Zorvan :CheckShowBanner :NoAds=False"));
    }
    AdsManager::NotShowBanner = true;
    // Clears NotShowBanner and then checks the banner, which is the second "check" in the list
    // below.
    ads->StartEnableBanner();
    EXPECT_FALSE(AdsManager::NotShowBanner);
    ads->ShowNativeBanner();  // not ready: nothing
    probe->nativeReady = true;
    ads->ShowNativeBanner();
    ads->HideNative();
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"show", "hide", "destroy", "check", "check", "showNative",
                                                      "hideNative"}));
    probe->calls.clear();

    // Under no-ads: no show, no check; a hide still clears.
    AdsManager::SetNoAds(true);
    ads->ShowBanner();
    ads->CheckShowBanner();
    // Set by hand, because ShowBanner under no-ads cannot be relied on to raise it; the hide then
    // has something to clear.
    AdsManager::showBannerOnLoad = true;
    ads->HideBanner();
    EXPECT_FALSE(AdsManager::showBannerOnLoad);
    // Even under no-ads this reaches the adapter as a "check", while showBanner stays false.
    ads->RequestBannerForce();
    EXPECT_FALSE(probe->showBanner);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"hide", "check"}));
    EXPECT_FALSE(ads->IsBannerShowing());
    probe->showing = true;
    EXPECT_TRUE(ads->IsBannerShowing());
}

TEST_F(FocusTest, HideBeforeAnyAdapterIsReadyStillClears) {
    // There is no adapter on the object and the kernel is not awaited, so the flag must be cleared
    // by the manager itself and not as a result of an adapter's hide.
    CreateKernelObject([&](engine::GameObject* root) {
        ads = engine::GameObject::Create("AdsManager", root)->AddComponent<AdsManager>();
    });
    AdsManager::showBannerOnLoad = true;
    ads->HideBanner();
    EXPECT_FALSE(AdsManager::showBannerOnLoad);
}

TEST_F(FocusTest, StripFollowsTheBanner) {
    Build();
    engine::GameObject* canvas = engine::ui::CreateCanvas("Canvas")->gameObject();
    engine::GameObject* strip = engine::ui::CreateUIObject("BannerBackground", canvas);
    auto* rt = strip->GetComponent<engine::ui::RectTransform>();
    // Stretched across the width at the bottom edge, with both anchors at y = 0, so its height is
    // free to be set to the banner's.
    rt->SetAnchors({0, 0}, {1, 0});
    auto* sync = engine::ui::CreateUIObject("SyncToBanner", canvas)->AddComponent<SyncToBanner>();
    sync->bannerUiBackground = rt;
    sync->addHeight = 20;
    E().StepFrames(2);
    EXPECT_FALSE(strip->activeSelf());  // no banner showing
    AdsManager::BannerHeight = 150;
    // The event says true but no adapter reports a showing banner, so the strip has to follow the
    // adapters' answer and not the event's value alone.
    ads->onBannerShow.Invoke(true);  // an MREC loaded: no bottom banner, no strip
    EXPECT_FALSE(strip->activeSelf());
    probe->showing = true;
    ads->onBannerShow.Invoke(true);
    EXPECT_TRUE(strip->activeSelf());
    // BannerHeight 150 plus addHeight 20.
    EXPECT_NEAR(rt->height(), 170, 0.01);
    ads->onBannerShow.Invoke(false);
    EXPECT_FALSE(strip->activeSelf());
    EXPECT_FALSE(sync->gameObject()->activeSelf());
    // The component's own object is inactive by now, yet a direct call still works. The probe
    // still reports a banner, so the strip comes back.
    sync->Check();
    EXPECT_TRUE(strip->activeSelf());
}

}  // namespace
