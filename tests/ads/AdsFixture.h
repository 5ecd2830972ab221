/*
 * Gives ad tests an adapter controlled by hand and a fixture that puts several of them under one
 * AdsManager. Build adds the adapters, then the manager, and steps the engine until set-up is
 * over, during which each FakeAds reports itself ready. Tests then change a fake's flags and read
 * its counters. Build appends to fakes, so a test that calls Restart has to clear that list before
 * it builds again.
 */
#pragma once
// Shared set-up of the ad service's tests: an adapter whose ads a test sets by hand,
// and a kernel carrying the ad service over such adapters.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/services/RemoteConfigClient.h"
#include "sdk/Kernel.h"
#include "sdk/Services/Ads/AdsInstanceAdmob.h"
#include "sdk/Services/AdsManager.h"
#include "sdk/Services/SharedRemoteConfigController.h"
#include "sdk/ZorvanSdkSetup.h"
#include "tests/sdk/SdkFixture.h"
#include "tests/support/RemoteSupport.h"


namespace adstest {

using namespace ZorvanSdk;


// An adapter whose ads a test sets by hand; it reports ready at set-up.
struct FakeAds : AdsInstance {
    ENGINE_TYPE_TAG(FakeAds, AdsInstance, "Tests.FakeAds")
public:
    // With goneAtShow set, an ad can be reported ready and still fail: IsInterstitialReady keeps
    // its answer while ShowInterstitial returns false and counts nothing.
    bool remoteActive = false, interReady = true, videoReady = true, goneAtShow = false;
    // reports is the number of ready reports made during set-up, so it has to be changed before
    // set-up runs.
    int interShows = 0, videoShows = 0, reports = 1;
    void SetupAction(int index, IntAction* a, BooleanAction* b, BaseAction<>* c, BooleanAction* d, bool e,
                     BaseAction<>* f) override {
        // The base call comes first because it takes the callback holders that the reports go
        // through. Both flags must then be true, or CheckInitialized stays silent.
        AdsInstance::SetupAction(index, a, b, c, d, e, f);
        SetConsentReady(true);
        SetInitialized(true);
        for (int i = 0; i < reports; ++i) CheckInitialized();
    }
    void ShowVideoAds() override { ++videoShows; }
    void LoadVideoAds() override {}
    bool IsVideoAdsReady() override { return videoReady; }
    bool IsInterstitialReady() override { return interReady; }
    bool ShowInterstitial(bool) override {
        if (goneAtShow) return false;
        ++interShows;
        return true;
    }
    void CheckShowBanner() override {}
    bool BannerIsShowing() override { return false; }
    bool IntersIsShowing() override { return false; }
    bool VideoIsShowing() override { return false; }
    void DestroyBanner() override {}
    bool IsInitialized() override { return true; }
    void HideBanner() override {}
    void ShowBanner() override {}
    void HideNativeBanner() override {}
    void ShowNativeBanner() override {}
    bool IsNativeReady() override { return false; }
    bool IsRemoteActive() override { return remoteActive; }
    void RequestNewAds() override {}
    void ShowDebugger() override {}
    // The ad closes; the reward is earned.
    void Close() { OnAdsClosed(); }
    void Reward() { VideoRewarded->Invoke(); }
};

class AdsManagerTest : public sdktest::SdkTest {
protected:
    AdsManager* ads = nullptr;
    std::vector<FakeAds*> fakes;

    AdsManager* Build(int adapters, int countDown = 0, const std::function<void(engine::GameObject*)>& more = {}) {
        CreateKernelObject([&](engine::GameObject* root) {
            engine::GameObject* go = engine::GameObject::Create("AdsManager", root);
            for (int i = 0; i < adapters; ++i) fakes.push_back(go->AddComponent<FakeAds>());
            if (more) more(go);
            ads = go->AddComponent<AdsManager>();
            ads->countDownFirstTime = countDown;
        });
        // The manager sets its adapters up 0.5 s after its start, so 1.2 s covers that with room
        // to spare.
        E().StepSeconds(1.2, 0.1);  // started, set up, registered
        return ads;
    }
    void Serve(const std::string& key, const std::string& value) { testsupport::ServeFetched(E(), key, value); }
};

}  // namespace adstest
