#pragma once
// The adapter over the mediation client, the only one that shows ads: it starts the
// client, resolves each format's unit id, requests, retries and shows the bottom
// banner, MREC, interstitial, rewarded video and app-open ad, and turns the client's
// callbacks into the ad service's events, revenue logs, ad durations and state events.
//
// Set-up and unit ids: AdsInstanceMaxLovin.cpp. Banner, MREC and app-open:
// AdsInstanceMaxLovinFormats.cpp. Interstitial and rewarded: AdsInstanceMaxLovinFullScreen.cpp.
//
// Every format subscribes to the client's callbacks once, when the client has
// started; each format has at most one pending request; each load keeps the unit id
// it used, and ready, show, hide and destroy use that id.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"
#include "sdk/Remote/PlayerPrefRemote.h"
#include "sdk/Services/Ads/AdsInstance.h"
#include "sdk/tracking_module/AnalyticsNames.h"

namespace services {
struct AdInfo;
enum class AdViewPosition;
}  // namespace services

namespace ZorvanSdk {

class AdsInstanceMaxLovin : public AdsInstance {
    ENGINE_TYPE_TAG(AdsInstanceMaxLovin, AdsInstance, "ZorvanSdk.AdsInstanceMaxLovin")
public:
    AdsInstanceMaxLovin();
    ~AdsInstanceMaxLovin() override;

    // ---- the five unit ids, resolved at every read ----
    virtual std::string BannerId();
    virtual std::string InterstitialId();
    virtual std::string VideoId();
    virtual std::string OpenId();
    virtual std::string NativeBannerId();

    // ---- settings (the services file); an empty unit id switches its format off ----
    std::vector<std::string> testDeviceIds;
    std::string testDeviceAdvertisingId;
    std::string lastBannerId;
    std::string TestBannerId, TestInterstitialId, TestVideoId, TestOpenId, TestNativeBannerId;  // not read
    std::string sdkKey;  // never logged
    std::string bannerId, bannerId_ios, interstitialId, interstitialId_ios, videoId, videoId_ios, openId, openId_ios,
        nativeBannerId, nativeBannerId_ios;
    bool setBannerBgr = false;

    // ---- state ----
    bool _initialized = false;
    std::string bannerAdapter, nativeAdapter, interstitialAdapter, rewardedAdapter, openAppAdapter;
    bool showDebugger = false;
    bool test = false;
    AdsState _bannerState = AdsState::NotStart, _nativeBannerState = AdsState::NotStart,
             _intersState = AdsState::NotStart, _videoState = AdsState::NotStart,
             _appOpenAdsState = AdsState::NotStart;
    float _lastTimeFocus = 0;
    int _retryBannerAttempt = 0;
    engine::RoutineHandle _requestBanner;
    bool _earned = false;
    int _retryRewardAttempt = 0;
    engine::RoutineHandle _requestReward;
    int retryIntersAttempt = 0;
    engine::RoutineHandle _requestInterstitial;
    engine::RoutineHandle _requestNative;
    int retryOpenAppAdsAttempt = 0;
    engine::RoutineHandle _requestOpenAppAds;
    float mrecPosX = 0, mrecPosY = 0;
    services::AdViewPosition mrecPos;

    // ---- set-up ----
    void SetupAction(int index, IntAction* onInitialized, BooleanAction* onVideoAdsLoaded,
                     BaseAction<>* onVideoAdsRewarded, BooleanAction* bannerShowed, bool bannerShow,
                     BaseAction<>* onPaidAd) override;
    void SetupMAXMediation();
    void HandleInitCompleteAction();
    bool IsRemoteActive() override;
    void OnTrackingYes(bool value) override;
    void ShowId() override;
    void ShowDebugger() override {}
    void SetupAdmob(const std::string& testDevices);
    bool IsInitialized() override { return _initialized; }

    // ---- bottom banner ----
    void RequestBanner(bool registerCallbacks);
    void CheckShowBanner() override;
    bool BannerIsShowing() override { return _bannerState == AdsState::Showing; }
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;

    // ---- MREC ----
    void RequestBannerNative(bool registerCallbacks);
    bool IsNativeReady() override;
    void ShowNativeBanner() override;
    void HideNativeBanner() override;
    void DestroyNativeBanner();

    // ---- interstitial ----
    void RequestInterstitial(bool registerCallbacks);
    bool IsInterstitialReady() override;
    bool ShowInterstitial(bool isOnFocus) override;
    bool IntersIsShowing() override { return _intersState == AdsState::Showing; }

    // ---- rewarded ----
    void RequestRewardedAd(bool registerCallbacks);
    void ShowVideoAds() override;
    void LoadVideoAds() override {}
    bool IsVideoAdsReady() override;
    bool VideoIsShowing() override { return _videoState == AdsState::Showing; }

    // ---- app-open ----
    void RequestOpenAds(bool registerCallbacks);
    bool IsOpenAppAdsReady();
    bool ShowOpenAppAds();

    void RequestNewAds() override;
    // Back in focus after more than 1800 s of real time: every format but app-open again.
    void OnApplicationFocus(bool hasFocus) override;

    // Retry delay in seconds for a failure counter: 2 to the counter clamped to lo..hi.
    static double RetryDelay(int attempt, int lo, int hi);
    // The unit ids the last loads used (empty before any).
    const std::string& loadedId(AdTypeLog format) const;

private:
    enum class Format { Banner, Interstitial, Rewarded, Open, Native };
    std::string ResolveId(Format f);
    PlayerPrefRemoteString& Mirror(Format f);
    const std::string& EditorId(Format f) const;
    // One pending request per format: a new one stops the held routine first.
    void RequestIn(Format f, double seconds);
    engine::Routine RequestAfter(Format f, double seconds);
    engine::RoutineHandle& HandleOf(Format f);
    void Request(Format f);
    // A resolved id that moved away from the one loaded asks for the new one.
    void FollowId(Format f, const std::string& loaded, AdsState state);
    void Subscribe();
    void SubscribeViews();
    void SubscribeFullScreen();
    engine::Routine PostGdprLater();
    engine::Routine ClearVideoOpenedLater();
    // The revenue log with the format's placement.
    void Revenue(AdTypeLog type, const std::string& adapter, const services::AdInfo& info);
    void AdDuration(const std::string& format, const std::string& adapter, const services::AdInfo& info);
    static void State(const std::string& type, const std::string& state);

    std::optional<PlayerPrefRemoteString> playerPrefBannerId, playerPrefInterstitialId, playerPrefNativeBannerId,
        playerPrefOpenId, playerPrefRewardedId;
    std::string loadedInterstitialId_, loadedVideoId_, loadedOpenId_, lastNativeBannerId_;
    bool subscribed_ = false;
};

}  // namespace ZorvanSdk
