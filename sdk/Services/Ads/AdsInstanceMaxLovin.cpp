#include "sdk/Services/Ads/AdsInstanceMaxLovin.h"

#include "platform/engine/Log.h"
#include "platform/services/AdNetwork.h"
#include "sdk/Kernel.h"
#include "sdk/Services/AdsManager.h"
#include "sdk/Services/FireBaseController.h"
#include "sdk/Services/RemoteConfigHelper.h"
#include "sdk/Services/UIDebugLog.h"
#include "sdk/tracking_module/ZorvanAnalyticTracker.h"

namespace ZorvanSdk {

namespace {

services::AdNetwork& Client() { return services::AdNetwork::Get(); }

std::string InstallationsId() {
    FireBaseController* fb = Kernel::Resolve<FireBaseController>();
    return fb ? fb->FirebaseInstanceId : std::string();
}

}  // namespace

void AdsInstanceMaxLovin::SetupAction(int index, IntAction* onInitialized, BooleanAction* onVideoAdsLoaded,
                                      BaseAction<>* onVideoAdsRewarded, BooleanAction* bannerShowed, bool bannerShow,
                                      BaseAction<>* onPaidAd) {
    AdsInstance::SetupAction(index, onInitialized, onVideoAdsLoaded, onVideoAdsRewarded, bannerShowed, bannerShow,
                             onPaidAd);
    SetConsentReady(true);
    SetupMAXMediation();
}

void AdsInstanceMaxLovin::SetupMAXMediation() {
    services::AdNetwork& c = Client();
    std::weak_ptr<void> alive = LifeToken();
    c.OnSdkInitializedEvent = [this, alive] {
        if (!alive.expired()) HandleInitCompleteAction();
    };
    c.SetSdkKey(sdkKey);
    Subscribe();
    engine::Debug::Log("   MaxSdk.InitializeSdk();");
    c.InitializeSdk();
}

void AdsInstanceMaxLovin::HandleInitCompleteAction() {
    _initialized = true;
    SetInitialized(true);
    InitializedEvent->Invoke(_index);
    engine::Debug::Log("zorvan max : _initialized");
    RequestRewardedIn(kFirstRewarded);
    RequestInterstitialIn(kFirstInterstitial);
}

void AdsInstanceMaxLovin::Subscribe() {
    services::AdNetwork& c = Client();
    std::weak_ptr<void> alive = LifeToken();
    auto live = [alive] { return !alive.expired(); };

    c.Interstitial.OnAdLoadedEvent = [this, live](const std::string&, const services::AdInfo& info) {
        if (!live()) return;
        retryIntersAttempt = 1;
        interstitialAdapter = info.NetworkName;
        UIDebugLog::Log(std::string("HandleOnInterstitialAdLoaded event received") +
                            (IsInterstitialReady() ? "True" : "False"),
                        false, LogType::Service);
    };
    c.Interstitial.OnAdLoadFailedEvent = [this, live](const std::string&, const services::AdErrorInfo& e) {
        if (!live()) return;
        ++retryIntersAttempt;
        UIDebugLog::Log("HandleOnInterstitialAdFailedToLoad event received with message: (8) " + e.Message, false,
                        LogType::Service);
        RequestInterstitialIn(kRetry);
    };
    c.Interstitial.OnAdDisplayedEvent = [this, live](const std::string&, const services::AdInfo&) {
        if (live()) _intersState = AdsState::Showing;
    };
    c.Interstitial.OnAdClickedEvent = [this, live](const std::string&, const services::AdInfo&) {
        if (live()) _intersState = AdsState::Showing;
    };
    c.Interstitial.OnAdHiddenEvent = [this, live](const std::string&, const services::AdInfo&) {
        if (!live()) return;
        OnAdsClosed();
        _intersState = AdsState::Closed;
        AdsManager::OpenAdsOrInterstitialOpened = false;
        UIDebugLog::Log("HandleOnInterstitialAdClosed event received", false, LogType::Service);
        RequestInterstitial();
    };
    c.Interstitial.OnAdDisplayFailedEvent = [this, live](const std::string&, const services::AdErrorInfo& e,
                                                         const services::AdInfo&) {
        if (!live()) return;
        _intersState = AdsState::Failed;
        RequestInterstitial();
        UIDebugLog::Log("HandleOnInterstitialAdFailedToShow event received with message: " + e.Message, false,
                        LogType::Service);
        OnAdsClosed();
    };
    c.Interstitial.OnAdRevenuePaidEvent = [this, live](const std::string&, const services::AdInfo& info) {
        if (!live()) return;
        ZorvanAnalyticTracker::LogRevenue(AdsPlatform::applovinmax, interstitialAdapter, info.Revenue,
                                          info.RevenuePrecision, AdTypeLog::interstitial, InstallationsId(),
                                          ZorvanAnalyticTracker::InterstitialLogName);
    };

    c.Rewarded.OnAdLoadedEvent = [this, live](const std::string&, const services::AdInfo& info) {
        if (!live()) return;
        _retryRewardAttempt = 1;
        rewardedAdapter = info.NetworkName;
        UIDebugLog::Log(std::string("HandleRewardedAdLoaded - Rewarded video loaded:") +
                            (IsVideoAdsReady() ? "True" : "False"),
                        false, LogType::Service);
        VideoLoaded->Invoke(true);
    };
    c.Rewarded.OnAdLoadFailedEvent = [this, live](const std::string&, const services::AdErrorInfo& e) {
        if (!live()) return;
        ++_retryRewardAttempt;
        UIDebugLog::Log("HandleOnRewardAdFailedToLoad retryDelay-8 :" + e.Message, false, LogType::Service);
        RequestRewardedIn(kRetry);
    };
    c.Rewarded.OnAdDisplayedEvent = [this, live](const std::string&, const services::AdInfo&) {
        if (live()) _videoState = AdsState::Showing;
    };
    c.Rewarded.OnAdReceivedRewardEvent = [this, live](const std::string&, const services::AdReward&,
                                                      const services::AdInfo&) {
        if (!live()) return;
        UIDebugLog::Log("OnAdReceivedRewardEvent", false, LogType::Service);
        VideoRewarded->Invoke();
    };
    c.Rewarded.OnAdHiddenEvent = [this, live](const std::string&, const services::AdInfo&) {
        if (!live()) return;
        _videoState = AdsState::Closed;
        UIDebugLog::Log("HandleRewardedAdClosed _earned False", false, LogType::Service);
        RequestRewardedIn(kRewardedAfterClose);
        videoClosed_.Cancel();
        videoClosed_ = engine::Engine::Get().Delay(3.0, [] { AdsManager::VideoOpened = false; }, false, gameObject());
    };
    c.Rewarded.OnAdDisplayFailedEvent = [this, live](const std::string&, const services::AdErrorInfo& e,
                                                     const services::AdInfo&) {
        if (!live()) return;
        _videoState = AdsState::Failed;
        ++_retryRewardAttempt;
        // Nothing is on screen: interstitials may come again.
        AdsManager::VideoOpened = false;
        UIDebugLog::Log("OnAdDisplayFailedEvent retryDelay-8 :" + e.Message, false, LogType::Service);
        RequestRewardedIn(kRetry);
    };
    c.Rewarded.OnAdRevenuePaidEvent = [this, live](const std::string&, const services::AdInfo& info) {
        if (!live()) return;
        ZorvanAnalyticTracker::LogRevenue(AdsPlatform::applovinmax, rewardedAdapter, info.Revenue,
                                          info.RevenuePrecision, AdTypeLog::rewarded, InstallationsId(),
                                          ZorvanAnalyticTracker::RewardedLogPlacement);
    };
}

void AdsInstanceMaxLovin::RequestRewardedIn(double seconds) {
    requestReward_.Cancel();
    requestReward_ = engine::Engine::Get().Delay(seconds, [this] { RequestRewardedAd(); }, false, gameObject());
}

void AdsInstanceMaxLovin::RequestInterstitialIn(double seconds) {
    requestInter_.Cancel();
    requestInter_ = engine::Engine::Get().Delay(seconds, [this] { RequestInterstitial(); }, false, gameObject());
}

void AdsInstanceMaxLovin::RequestRewardedAd() {
    const std::string id = VideoId();
    if (id.empty()) return;
    _videoState = AdsState::Requesting;
    UIDebugLog::Log("RequestRewardedAd Rewarded Ads Id :" + id, false, LogType::Service);
    Client().LoadRewardedAd(id);
}

void AdsInstanceMaxLovin::RequestInterstitial() {
    const std::string id = InterstitialId();
    if (id.empty()) return;
    UIDebugLog::Log("quabe : RequestInterstitial:" + id, false, LogType::Service);
    _intersState = AdsState::Requesting;
    Client().LoadInterstitial(id);
}

bool AdsInstanceMaxLovin::IsVideoAdsReady() { return !VideoId().empty() && Client().IsRewardedAdReady(VideoId()); }

bool AdsInstanceMaxLovin::IsInterstitialReady() {
    return !InterstitialId().empty() && Client().IsInterstitialReady(InterstitialId());
}

void AdsInstanceMaxLovin::ShowVideoAds() {
    if (!IsVideoAdsReady()) return;
    Client().ShowRewardedAd(VideoId(), ZorvanAnalyticTracker::RewardedLogPlacement);
}

bool AdsInstanceMaxLovin::ShowInterstitial(bool /*isOnFocus*/) {
    if (!IsInterstitialReady()) return false;
    Client().ShowInterstitial(InterstitialId(), ZorvanAnalyticTracker::InterstitialLogName);
    return true;
}

bool AdsInstanceMaxLovin::IsRemoteActive() { return RemoteConfigHelper::GetValueString("mediation_platform") == "max"; }

void AdsInstanceMaxLovin::ShowId() {
    UIDebugLog::Log0("MaxId :InterstitialId:" + GetLast(InterstitialId(), 6), false, LogType::Ads);
    UIDebugLog::Log0("MaxId :VideoId:" + GetLast(VideoId(), 6), false, LogType::Ads);
    UIDebugLog::Log0("MaxId :OpenId:" + GetLast(OpenId(), 6), false, LogType::Ads);
    UIDebugLog::Log0("MaxId :NativeBannerId:" + GetLast(NativeBannerId(), 6), false, LogType::Ads);
}

void AdsInstanceMaxLovin::RequestNewAds() {
    showBanner = false;
    _intersState = _videoState = AdsState::Failed;
    VideoLoaded->Invoke(false);
    RequestInterstitialIn(2);
    RequestRewardedIn(3);
}

}  // namespace ZorvanSdk
