/*
 * Declares two adapters over a common base that answers most of the AdsInstance interface with
 * constants. Each adapter adds its own set-up, rewarded video behaviour and answer to whether
 * remote configuration selects it. Since no ad is ever on screen, none of these overrides touches
 * the game clock.
 */
#pragma once
// Stub adapters: ready at once and showing nothing. The AdMob stub grants every
// rewarded video at once. Their ids and keys are settings (empty by default).
#include <string>
#include <vector>

#include "sdk/Services/Ads/AdsInstance.h"

namespace ZorvanSdk {

// What both stubs share: no interstitial, banner or native ad, nothing to show.
class AdsInstanceStub : public AdsInstance {
public:
    bool IsInterstitialReady() override { return false; }
    // This makes the inherited SwitchNativeBanner(true) return false before it hides or shows
    // anything.
    bool IsNativeReady() override { return false; }
    bool BannerIsShowing() override { return false; }
    bool IntersIsShowing() override { return false; }
    bool VideoIsShowing() override { return false; }
    // Separate from Initialized(), which reads the flag set in SetupAction and is what
    // CheckInitialized tests.
    bool IsInitialized() override { return true; }
    // False tells the caller that nothing was shown, so no close will follow.
    bool ShowInterstitial(bool) override { return false; }
    void CheckShowBanner() override {}
    void DestroyBanner() override {}
    void HideBanner() override {}
    void ShowBanner() override {}
    void HideNativeBanner() override {}
    void ShowNativeBanner() override {}
    void ShowDebugger() override {}
};

class AdsInstanceAdmob : public AdsInstanceStub {
    ENGINE_TYPE_TAG(AdsInstanceAdmob, AdsInstance, "ZorvanSdk.AdsInstanceAdmob")
public:
    bool loadGDPR = false;
    std::string androidAppId, iosAppId;
    std::vector<std::string> testDeviceIds;
    std::string bannerId, interstitialId, videoId, openId;
    std::string bannerId_ios, interstitialId_ios, videoId_ios, openId_ios;

    // Returns a reference to the member, valid only as long as the adapter lives.
    const std::string& AndroidAppId() const { return androidAppId; }
    const std::string& IosAppId() const { return iosAppId; }

    void SetupAction(int index, IntAction* onInitialized, BooleanAction* onVideoAdsLoaded,
                     BaseAction<>* onVideoAdsRewarded, BooleanAction* bannerShowed, bool bannerShow,
                     BaseAction<>* onPaidAd) override;
    void ShowVideoAds() override;
    // There is no loading phase: the loaded event is raised within the call, in agreement with
    // IsVideoAdsReady below.
    void LoadVideoAds() override { VideoLoaded->Invoke(true); }
    void RequestNewAds() override { VideoLoaded->Invoke(true); }
    bool IsVideoAdsReady() override { return true; }
    // Remote configuration never selects this adapter through this test; the inherited isDefault
    // still lets it serve as the fallback.
    bool IsRemoteActive() override { return false; }
    void ResetGDPR() {}
};

class AdsInstanceIronSource : public AdsInstanceStub {
    ENGINE_TYPE_TAG(AdsInstanceIronSource, AdsInstance, "ZorvanSdk.AdsInstanceIronSource")
public:
    std::string sdkKey;  // the IronSource application key

    void SetupAction(int index, IntAction* onInitialized, BooleanAction* onVideoAdsLoaded,
                     BaseAction<>* onVideoAdsRewarded, BooleanAction* bannerShowed, bool bannerShow,
                     BaseAction<>* onPaidAd) override;
    // Raises no reward, unlike the AdMob stub. IsVideoAdsReady is false to match, and set-up does
    // not raise VideoLoaded.
    void ShowVideoAds() override {}
    void LoadVideoAds() override {}
    void RequestNewAds() override {}
    bool IsVideoAdsReady() override { return false; }
    bool IsRemoteActive() override;
};

}  // namespace ZorvanSdk
