#pragma once
// The adapter over the mediation client, the only one that shows ads. Its smallest
// form: the client starts at set-up; the rewarded video is requested 1 s and the
// interstitial 3 s after the start (game time), again after each close and 8 s after
// a failed load. Banners, MREC and app-open ads do nothing yet.
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "sdk/Services/Ads/AdsInstance.h"

namespace ZorvanSdk {

class AdsInstanceMaxLovin : public AdsInstance {
    ENGINE_TYPE_TAG(AdsInstanceMaxLovin, AdsInstance, "ZorvanSdk.AdsInstanceMaxLovin")
public:
    // ---- settings (the services file); an empty unit id switches its format off ----
    std::vector<std::string> testDeviceIds;
    std::string sdkKey;  // never logged
    std::string bannerId, interstitialId, videoId, openId, nativeBannerId;
    std::string bannerId_ios, interstitialId_ios, videoId_ios, openId_ios, nativeBannerId_ios;
    bool setBannerBgr = false, showDebugger = false, test = false;

    bool _initialized = false;
    std::string bannerAdapter, nativeAdapter, interstitialAdapter, rewardedAdapter, openAppAdapter;
    AdsState _bannerState = AdsState::NotStart, _nativeBannerState = AdsState::NotStart,
             _intersState = AdsState::NotStart, _videoState = AdsState::NotStart,
             _appOpenAdsState = AdsState::NotStart;
    int _retryRewardAttempt = 0, retryIntersAttempt = 0;

    // Game seconds: the first requests after the client started, the retry after a
    // failed load, the next rewarded request after a close.
    static constexpr double kFirstRewarded = 1, kFirstInterstitial = 3, kRetry = 8, kRewardedAfterClose = 1;

    virtual std::string BannerId() const { return bannerId; }
    virtual std::string InterstitialId() const { return interstitialId; }
    virtual std::string VideoId() const { return videoId; }
    virtual std::string OpenId() const { return openId; }
    virtual std::string NativeBannerId() const { return nativeBannerId; }

    void SetupAction(int index, IntAction* onInitialized, BooleanAction* onVideoAdsLoaded,
                     BaseAction<>* onVideoAdsRewarded, BooleanAction* bannerShowed, bool bannerShow,
                     BaseAction<>* onPaidAd) override;
    void SetupMAXMediation();
    void HandleInitCompleteAction();

    void ShowVideoAds() override;
    void LoadVideoAds() override {}
    bool IsVideoAdsReady() override;
    bool IsInterstitialReady() override;
    bool ShowInterstitial(bool isOnFocus) override;
    void RequestInterstitial();
    void RequestRewardedAd();
    bool IntersIsShowing() override { return _intersState == AdsState::Showing; }
    bool VideoIsShowing() override { return _videoState == AdsState::Showing; }
    bool IsInitialized() override { return _initialized; }
    bool IsRemoteActive() override;
    void ShowId() override;
    void RequestNewAds() override;
    // Banners, MREC and app-open ads: not yet.
    void CheckShowBanner() override {}
    bool BannerIsShowing() override { return false; }
    void DestroyBanner() override {}
    void HideBanner() override {}
    void ShowBanner() override {}
    void HideNativeBanner() override {}
    void ShowNativeBanner() override {}
    bool IsNativeReady() override { return false; }
    void ShowDebugger() override {}

private:
    void Subscribe();
    void RequestRewardedIn(double seconds);
    void RequestInterstitialIn(double seconds);
    engine::DelayHandle requestReward_, requestInter_, videoClosed_;
};

}  // namespace ZorvanSdk
