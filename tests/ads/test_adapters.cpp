/*
 * Tests what the AdsInstance base class does for its adapters, and the two stub adapters. The
 * fixture hands its own callback holders to SetupAction, and its listeners write a line per
 * callback into seen, so a test compares reports and their order as plain strings. ProbeAdapter
 * works from the other side and lists the banner calls that the base class makes on it.
 */
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/services/RemoteConfigClient.h"
#include "sdk/Services/Ads/AdsInstanceAdmob.h"
#include "sdk/Services/SharedRemoteConfigController.h"
#include "tests/sdk/SdkFixture.h"

using namespace ZorvanSdk;

namespace {

// An adapter whose abstract slots only count what the base class calls.
struct ProbeAdapter : AdsInstance {
    bool nativeReady = false;
    std::vector<std::string> calls;
    void ShowVideoAds() override {}
    void LoadVideoAds() override {}
    bool IsVideoAdsReady() override { return false; }
    bool IsInterstitialReady() override { return false; }
    bool ShowInterstitial(bool) override { return false; }
    void CheckShowBanner() override {}
    bool BannerIsShowing() override { return false; }
    bool IntersIsShowing() override { return false; }
    bool VideoIsShowing() override { return false; }
    void DestroyBanner() override {}
    bool IsInitialized() override { return Initialized(); }
    // These four calls are listed in call order, which the banner switch test compares.
    void HideBanner() override { calls.push_back("HideBanner"); }
    void ShowBanner() override { calls.push_back("ShowBanner"); }
    void HideNativeBanner() override { calls.push_back("HideNativeBanner"); }
    void ShowNativeBanner() override { calls.push_back("ShowNativeBanner"); }
    bool IsNativeReady() override { return nativeReady; }
    bool IsRemoteActive() override { return false; }
    void RequestNewAds() override {}
    void ShowDebugger() override {}
};

class AdapterTest : public sdktest::SdkTest {
protected:
    engine::GameObject* host = engine::GameObject::Create("Ads");
    IntAction onInit;
    BooleanAction onLoaded, onBanner;
    BaseAction<> onRewarded, onPaid;
    std::vector<std::string> seen;

    AdapterTest() {
        // onBanner and onPaid get no listener, so a call through them leaves no trace in seen.
        onInit.Action += [this](int i) { seen.push_back("init " + std::to_string(i)); };
        onLoaded.Action += [this](bool b) { seen.push_back(std::string("loaded ") + (b ? "true" : "false")); };
        onRewarded.Action += [this] { seen.push_back("rewarded"); };
    }
    void Setup(AdsInstance* a, int index) { a->SetupAction(index, &onInit, &onLoaded, &onRewarded, &onBanner, false, &onPaid); }
};

// The checks with neither flag set and with only the initialised flag set both stay silent. The
// single "init 2" at the end also shows that the setters do not report by themselves:
// CheckInitialized has to be called after them.
TEST_F(AdapterTest, ReportsOnlyWhenInitialisedAndConsentReady) {
    auto* a = host->AddComponent<ProbeAdapter>();
    Setup(a, 2);
    EXPECT_FALSE(a->showBanner);
    EXPECT_EQ(a->_index, 2);
    a->CheckInitialized();
    a->SetInitialized(true);
    a->CheckInitialized();
    EXPECT_TRUE(seen.empty());
    a->SetConsentReady(true);
    a->CheckInitialized();
    EXPECT_EQ(seen, (std::vector<std::string>{"init 2"}));
}

// The callback holders exist before SetupAction runs, so VideoRewarded can be invoked here and
// simply reaches none of the fixture's listeners.
TEST_F(AdapterTest, FreshHoldersUntilSetupAreHarmless) {
    auto* a = host->AddComponent<ProbeAdapter>();
    a->SetInitialized(true);
    a->SetConsentReady(true);
    a->CheckInitialized();
    a->VideoRewarded->Invoke();
    EXPECT_TRUE(seen.empty());
}

TEST_F(AdapterTest, StubsReportAtSetupAsTheirTableSays) {
    auto* admob = host->AddComponent<AdsInstanceAdmob>();
    auto* iron = host->AddComponent<AdsInstanceIronSource>();
    Setup(admob, 0);
    Setup(iron, 1);
    // The AdMob stub reports a loaded video before its ready line, the IronSource stub only that
    // it is ready. The numbers are the indexes given to Setup.
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded true", "init 0", "init 1"}));
    seen.clear();

    engine::LogCapture log;
    EXPECT_TRUE(admob->IsVideoAdsReady());
    admob->ShowVideoAds();  // grants at once
    EXPECT_EQ(seen, (std::vector<std::string>{"rewarded"}));
    EXPECT_TRUE(log.Has("Dummy : ShowVideoAds"));
    admob->LoadVideoAds();
    admob->RequestNewAds();
    // One line is the reward; the load and the request together added the other two.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_FALSE(admob->IsInterstitialReady());
    EXPECT_FALSE(admob->BannerIsShowing());
    EXPECT_FALSE(admob->IsRemoteActive());
    EXPECT_TRUE(admob->IsInitialized());
    EXPECT_TRUE(admob->androidAppId.empty());
    EXPECT_TRUE(admob->testDeviceIds.empty());

    seen.clear();
    iron->ShowVideoAds();
    iron->LoadVideoAds();
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(iron->IsVideoAdsReady());
    EXPECT_TRUE(iron->IsInitialized());
    EXPECT_TRUE(iron->sdkKey.empty());
}

TEST_F(AdapterTest, IronSourceIsActiveOnlyForItsPlatformName) {
    auto* iron = host->AddComponent<AdsInstanceIronSource>();
    auto* local = services::RemoteConfig::Local();
    ASSERT_NE(local, nullptr);
    // The match is exact: the third value differs from the first only by its capital letter and is
    // refused.
    struct Case { const char* value; bool active; } cases[] = {{"iron_source", true}, {"max", false}, {"Iron_source", false}};
    for (auto c : cases) {
        // A server value has to be fetched and activated before it is read, so each row goes
        // through the whole cycle and then sets the shared fetch status by hand.
        local->SetServerValue("mediation_platform", c.value);
        local->FetchAsync(0, {});
        E().StepFrames(1);
        local->Activate();
        SharedRemoteConfigController::FetchStatus = ConfigFetchStatus::Fetched;
        EXPECT_EQ(iron->IsRemoteActive(), c.active) << c.value;
    }
}

TEST_F(AdapterTest, SwitchNativeBanner) {
    auto* a = host->AddComponent<ProbeAdapter>();
    EXPECT_FALSE(a->SwitchNativeBanner(false));  // already the banner
    EXPECT_FALSE(a->SwitchNativeBanner(true));   // MREC not loaded: nothing changes
    EXPECT_TRUE(a->calls.empty());
    EXPECT_FALSE(a->isNative);
    a->nativeReady = true;
    EXPECT_TRUE(a->SwitchNativeBanner(true));
    EXPECT_FALSE(a->SwitchNativeBanner(true));
    EXPECT_TRUE(a->SwitchNativeBanner(false));
    // The visible view is hidden before the other one is shown. The two successful switches made
    // these four calls; the refused ones, with the view already in use or the MREC not ready,
    // added none.
    EXPECT_EQ(a->calls, (std::vector<std::string>{"HideBanner", "ShowNativeBanner", "HideNativeBanner", "ShowBanner"}));
    a->calls.clear();
    a->HideNative();
    EXPECT_EQ(a->calls, (std::vector<std::string>{"HideNativeBanner"}));
}

// A show remembers the current time scale and stops the clock, and the close puts the remembered
// value back. A close that went to 1 each time would set a level running under its popup, which
// the second row guards against.
TEST_F(AdapterTest, CloseRestoresOnlyTheClockItsShowStopped) {
    auto* a = host->AddComponent<ProbeAdapter>();
    struct Case { const char* name; float before; bool showed; float after; } cases[] = {
        {"running level", 1.0f, true, 1.0f},
        {"level paused under a popup", 0.0f, true, 0.0f},
        {"close without a show", 0.0f, false, 0.0f},
    };
    for (auto c : cases) {
        engine::Time::SetTimeScale(c.before);
        if (c.showed) {
            a->OnAdsShowed();
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << c.name;
        }
        a->OnAdsClosed();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.after) << c.name;
    }
    // The last row leaves the clock at 0, so it is set running again here.
    engine::Time::SetTimeScale(1);
}

// A tail longer than the text gives an empty result, not the whole text: "ab" with 3 gives "",
// while "abc" with 3 gives "abc". A negative length gives an empty result too.
TEST(AdsInstanceGetLast, Tails) {
    struct Case { const char* source; int tail; const char* expect; } cases[] = {
        {"abcdef", 3, "def"}, {"ab", 3, ""}, {"", 0, ""}, {"abc", 3, "abc"}, {"abc", -1, ""},
    };
    for (auto c : cases) EXPECT_EQ(AdsInstance::GetLast(c.source, c.tail), c.expect) << c.source << " " << c.tail;
}

}  // namespace
