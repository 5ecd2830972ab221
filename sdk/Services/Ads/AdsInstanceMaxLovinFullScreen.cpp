// The mediation adapter's interstitial and rewarded video, with the ad-duration
// measurement and the revenue logs of every format.
#include <cstdio>

#include "platform/engine/Log.h"
#include "platform/services/AdNetwork.h"
#include "sdk/Kernel.h"
#include "sdk/Services/Ads/AdsInstanceMaxLovin.h"
#include "sdk/Services/AdsManager.h"
#include "sdk/Services/FireBaseController.h"
#include "sdk/Services/UIDebugLog.h"
#include "sdk/tracking_module/AdDurationTracker.h"
#include "sdk/tracking_module/ZorvanAnalyticTracker.h"
#include "sdk/tracking_module/ZorvanLogAdEvents.h"
#include "sdk/tracking_module/ZorvanLogEvents.h"

namespace ZorvanSdk {

namespace {

services::AdNetwork& Client() { return services::AdNetwork::Get(); }
void ServiceLog(const std::string& text) { UIDebugLog::Log(text, false, LogType::Service); }
const char* Bool(bool v) { return v ? "True" : "False"; }
// The cast cuts off the fraction, so 7.9 is logged as 7.
std::string Seconds(double d) { return std::to_string(static_cast<int>(d)); }

// Invariant decimal text of a revenue.
std::string RevenueText(double v) {
    char buf[64];
    // Ten significant digits keep very small revenues apart: 0.0125 stays 0.0125 and 0.00001234
    // becomes 1.234e-05, where std::to_string would cut it to 0.000012. Readers of the log must
    // accept the exponent form.
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

}  // namespace

// ---- interstitial ----

void AdsInstanceMaxLovin::RequestInterstitial(bool /*registerCallbacks*/) {
    std::string id = InterstitialId();
    // An empty id leaves the state and the loaded id as they were, so an ad that is already loaded
    // stays usable.
    if (id.empty()) return;
    ServiceLog("quabe : RequestInterstitial:" + id);
    _intersState = AdsState::Requesting;
    // Stored before the load starts because the load callbacks ignore units other than this one.
    loadedInterstitialId_ = id;
    State("inter", "load");
    Client().LoadInterstitial(id);
}

bool AdsInstanceMaxLovin::IsInterstitialReady() {
    // FollowId goes first and the loaded id is read after it, so the answer is for the id that is
    // current once it has run. This makes the call more than a plain query.
    FollowId(Format::Interstitial, loadedInterstitialId_, _intersState);
    return !loadedInterstitialId_.empty() && Client().IsInterstitialReady(loadedInterstitialId_);
}

// Asks the client directly instead of going through IsInterstitialReady, so FollowId does not run
// between the test and the show. False means that nothing was started and no closed event will
// follow from this call.
bool AdsInstanceMaxLovin::ShowInterstitial(bool /*isOnFocus*/) {
    if (loadedInterstitialId_.empty() || !Client().IsInterstitialReady(loadedInterstitialId_)) return false;
    State("inter", "show");
    // Starts the measurement that AdDuration ends in the hidden callback. It comes before the show
    // call, so the tracker is already running when a click or close event arrives.
    AdDurationTracker::Instance().OnAdShowedFullScreenContent();
    Client().ShowInterstitial(loadedInterstitialId_, ZorvanAnalyticTracker::InterstitialLogName);
    return true;
}

// ---- rewarded ----

void AdsInstanceMaxLovin::RequestRewardedAd(bool /*registerCallbacks*/) {
    std::string id = VideoId();
    if (id.empty()) return;
    // As with the interstitial, state and id are in place before the load, since the callbacks
    // compare their unit with loadedVideoId_.
    _videoState = AdsState::Requesting;
    loadedVideoId_ = id;
    ServiceLog("RequestRewardedAd Rewarded Ads Id :" + id);
    Client().LoadRewardedAd(id);
}

bool AdsInstanceMaxLovin::IsVideoAdsReady() {
    FollowId(Format::Rewarded, loadedVideoId_, _videoState);
    return !loadedVideoId_.empty() && Client().IsRewardedAdReady(loadedVideoId_);
}

// Returns nothing when no video is ready, so a caller that must know has to ask IsVideoAdsReady
// first.
void AdsInstanceMaxLovin::ShowVideoAds() {
    if (loadedVideoId_.empty() || !Client().IsRewardedAdReady(loadedVideoId_)) return;
    AdDurationTracker::Instance().OnAdShowedFullScreenContent();
    Client().ShowRewardedAd(loadedVideoId_, ZorvanAnalyticTracker::RewardedLogPlacement);
    _earned = false;
}

// Keeps VideoOpened true for three more seconds after a rewarded video closes, so an interstitial
// does not follow straight after it. The flag is static, and the routine touches no member of the
// adapter.
engine::Routine AdsInstanceMaxLovin::ClearVideoOpenedLater() {
    co_await engine::WaitForSeconds(3.0);
    AdsManager::VideoOpened = false;
}

// ---- shared ----

void AdsInstanceMaxLovin::AdDuration(const std::string& format, const std::string& adapter,
                                     const services::AdInfo& info) {
    // Ends the measurement begun by the show call and returns its metrics, so it has to run once
    // per closed ad and before the next full-screen ad starts a new one.
    AdDurationTracker::AdMetrics m = AdDurationTracker::Instance().OnAdDismissedFullScreenContent();
    ZorvanLogAdDuration::Make("applovinmax", format, adapter, RevenueText(info.Revenue), m)->Post();
}

void AdsInstanceMaxLovin::Revenue(AdTypeLog type, const std::string& adapter, const services::AdInfo& info) {
    std::string placement;
    // Turns the format into the placement name used in the revenue log. The MREC is reported as
    // native_banner, and interstitial and app-open ads both fall to the default.
    switch (type) {
        case AdTypeLog::banner: placement = "banner"; break;
        case AdTypeLog::mrec: placement = "native_banner"; break;
        case AdTypeLog::rewarded: placement = ZorvanAnalyticTracker::RewardedLogPlacement; break;
        default: placement = ZorvanAnalyticTracker::InterstitialLogName; break;
    }
    FireBaseController* fb = Kernel::Resolve<FireBaseController>();
    ZorvanAnalyticTracker::LogRevenue(AdsPlatform::applovinmax, adapter, info.Revenue, info.RevenuePrecision, type,
                                      fb ? fb->FirebaseInstanceId : std::string(), placement, "USD");
}

void AdsInstanceMaxLovin::SubscribeFullScreen() {
    services::AdNetwork& c = Client();
    // Same lifetime rule as for the banner views: the handlers hold a raw this, so the token is
    // tested before any member is used.
    std::weak_ptr<void> alive = LifeToken();

    c.Interstitial.OnAdLoadedEvent = [this, alive](const std::string& unit, const services::AdInfo& info) {
        if (alive.expired() || unit != loadedInterstitialId_) return;
        State("inter", "loaded");
        // Restarts the count at 1. Failures increment first, so two failed loads in a row after
        // this pass attempts 2 and 3 to RetryDelay.
        retryIntersAttempt = 1;
        interstitialAdapter = info.NetworkName;
        ServiceLog(std::string("HandleOnInterstitialAdLoaded event received") + Bool(Client().IsInterstitialReady(unit)));
    };
    c.Interstitial.OnAdLoadFailedEvent = [this, alive](const std::string& unit, const services::AdErrorInfo& e) {
        // A failure for an older id must not schedule a retry, because the current id has a
        // request of its own.
        if (alive.expired() || unit != loadedInterstitialId_) return;
        State("inter", "load_failed");
        ++retryIntersAttempt;
        double delay = RetryDelay(retryIntersAttempt, 3, 8);
        ServiceLog("HandleOnInterstitialAdFailedToLoad event received with message: (" + Seconds(delay) + ") " +
                   e.Message);
        RequestIn(Format::Interstitial, delay);
    };
    c.Interstitial.OnAdDisplayedEvent = [this, alive](const std::string&, const services::AdInfo&) {
        if (!alive.expired()) _intersState = AdsState::Showing;
    };
    c.Interstitial.OnAdClickedEvent = [this, alive](const std::string&, const services::AdInfo&) {
        if (alive.expired()) return;
        _intersState = AdsState::Showing;
        // Tells the running measurement about the click, so the metrics posted on close can take
        // it into account.
        AdDurationTracker::Instance().OnUserClickedAd();
    };
    c.Interstitial.OnAdHiddenEvent = [this, alive](const std::string&, const services::AdInfo& info) {
        if (alive.expired()) return;
        State("inter", "closed");
        OnAdsClosed();
        _intersState = AdsState::Closed;
        ZorvanLogLastScreenView::Make()->Post();
        AdsManager::OpenAdsOrInterstitialOpened = false;
        ServiceLog("HandleOnInterstitialAdClosed event received");
        // Comes before the new request: the metrics of the ad just closed must be read before
        // another show restarts the tracker.
        AdDuration(info.AdFormat, interstitialAdapter, info);
        // The next interstitial is requested at once, so that one can be ready by the next
        // opportunity.
        RequestIn(Format::Interstitial, 0);
    };
    c.Interstitial.OnAdDisplayFailedEvent = [this, alive](const std::string&, const services::AdErrorInfo& e,
                                                         const services::AdInfo&) {
        if (alive.expired()) return;
        State("inter", "failed_to_show");
        _intersState = AdsState::Failed;
        RequestIn(Format::Interstitial, 0);
        ServiceLog("HandleOnInterstitialAdFailedToShow event received with message: " + e.Message);
        // No hidden event is relied on after a failed display, so the closing work is done here as
        // well.
        OnAdsClosed();
    };
    c.Interstitial.OnAdRevenuePaidEvent = [this, alive](const std::string&, const services::AdInfo& info) {
        if (alive.expired()) return;
        State("inter", "paid");
        // The format's stored adapter name is used, not one from this event; it dates from the
        // latest load.
        Revenue(AdTypeLog::interstitial, interstitialAdapter, info);
    };

    c.Rewarded.OnAdLoadedEvent = [this, alive](const std::string& unit, const services::AdInfo& info) {
        if (alive.expired() || unit != loadedVideoId_) return;
        _retryRewardAttempt = 1;
        rewardedAdapter = info.NetworkName;
        // This is not only a log line: IsVideoAdsReady also runs FollowId, so removing it changes
        // what a load triggers.
        ServiceLog(std::string("HandleRewardedAdLoaded - Rewarded video loaded:") + Bool(IsVideoAdsReady()));
        VideoLoaded->Invoke(true);
    };
    c.Rewarded.OnAdLoadFailedEvent = [this, alive](const std::string& unit, const services::AdErrorInfo& e) {
        if (alive.expired() || unit != loadedVideoId_) return;
        ++_retryRewardAttempt;
        double delay = RetryDelay(_retryRewardAttempt, 3, 7);
        ServiceLog("HandleOnRewardAdFailedToLoad retryDelay-" + Seconds(delay) + " :" + e.Message);
        RequestIn(Format::Rewarded, delay);
    };
    c.Rewarded.OnAdDisplayedEvent = [this, alive](const std::string&, const services::AdInfo&) {
        if (!alive.expired()) _videoState = AdsState::Showing;
    };
    c.Rewarded.OnAdClickedEvent = [alive](const std::string&, const services::AdInfo&) {
        if (!alive.expired()) AdDurationTracker::Instance().OnUserClickedAd();
    };
    c.Rewarded.OnAdReceivedRewardEvent = [this, alive](const std::string&, const services::AdReward&,
                                                      const services::AdInfo&) {
        if (alive.expired()) return;
        ServiceLog("OnAdReceivedRewardEvent");
        // The reward is passed on as soon as the event arrives, not when the video closes. The
        // amount in AdReward is not used, so listeners decide what to grant.
        VideoRewarded->Invoke();
    };
    c.Rewarded.OnAdHiddenEvent = [this, alive](const std::string&, const services::AdInfo& info) {
        if (alive.expired()) return;
        ZorvanLogLastScreenView::Make()->Post();
        ServiceLog(std::string("HandleRewardedAdClosed _earned ") + Bool(_earned));
        _videoState = AdsState::Closed;
        // Asks for the next video with a delay of 1, while the interstitial's close handler uses
        // 0.
        RequestIn(Format::Rewarded, 1);
        UIDebugLog::Log(std::string("HandleRewardedAdClosed _earned ") + Bool(_earned), false, LogType::Ads);
        // VideoOpened is not cleared here but by the routine, three seconds later.
        StartCoroutine(ClearVideoOpenedLater());
        AdDuration(info.AdFormat, rewardedAdapter, info);
    };
    c.Rewarded.OnAdDisplayFailedEvent = [this, alive](const std::string&, const services::AdErrorInfo& e,
                                                     const services::AdInfo&) {
        if (alive.expired()) return;
        ZorvanLogLastScreenView::Make()->Post();
        _videoState = AdsState::Failed;
        // Failed displays and failed loads share one counter: a load sets it to 1, a failed
        // display makes it 2, and a failed load after that makes it 3.
        ++_retryRewardAttempt;
        double delay = RetryDelay(_retryRewardAttempt, 3, 7);
        // Nothing is on screen: interstitials may come again.
        AdsManager::VideoOpened = false;
        ServiceLog("OnAdDisplayFailedEvent retryDelay-" + Seconds(delay) + " :" + e.Message);
        RequestIn(Format::Rewarded, delay);
    };
    c.Rewarded.OnAdRevenuePaidEvent = [this, alive](const std::string&, const services::AdInfo& info) {
        if (!alive.expired()) Revenue(AdTypeLog::rewarded, rewardedAdapter, info);
    };
}

}  // namespace ZorvanSdk
