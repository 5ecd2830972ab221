// The mediation adapter's bottom banner, MREC and app-open ad.
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Numbers.h"
#include "platform/services/AdNetwork.h"
#include "sdk/Kernel.h"
#include "sdk/Services/Ads/AdsInstanceMaxLovin.h"
#include "sdk/Services/AdsManager.h"
#include "sdk/Services/UIDebugLog.h"
#include "sdk/tracking_module/ZorvanAnalyticTracker.h"
#include "sdk/tracking_module/ZorvanLogEvents.h"

namespace ZorvanSdk {

namespace {

services::AdNetwork& Client() { return services::AdNetwork::Get(); }
void ServiceLog(const std::string& text) { UIDebugLog::Log(text, false, LogType::Service); }
const char* Bool(bool v) { return v ? "True" : "False"; }
// The resolved manager's IsNoAds answers when the kernel has one; before that, the flag stored in
// the player prefs decides.
bool NoAds() {
    AdsManager* ads = Kernel::Resolve<AdsManager>();
    return ads ? ads->IsNoAds() : AdsManager::NoAds();
}

const char* StateName(AdsInstance::AdsState s) {
    switch (s) {
        case AdsInstance::AdsState::NotStart: return "NotStart";
        case AdsInstance::AdsState::Requesting: return "Requesting";
        case AdsInstance::AdsState::Failed: return "Failed";
        case AdsInstance::AdsState::Loaded: return "Loaded";
        case AdsInstance::AdsState::Showing: return "Showing";
        case AdsInstance::AdsState::Closed: return "Closed";
        case AdsInstance::AdsState::Hidden: return "Hidden";
    }
    return "";
}

// The client's layout height; a negative or non-numeric one is 0.
float LayoutHeight(const std::string& unit) {
    double h = Client().GetBannerLayout(unit).height;
    // The finite test is needed besides the sign test because NaN compares false with everything
    // and would pass h < 0. So NaN, infinity and -1 all give 0, while 50 is returned as 50.
    if (!std::isfinite(h) || h < 0) {
        engine::Debug::LogWarning("ads: banner layout height " + std::to_string(h) + " is not usable; using 0");
        return 0;
    }
    return static_cast<float>(h);
}

}  // namespace

// ---- bottom banner ----

void AdsInstanceMaxLovin::RequestBanner(bool /*registerCallbacks*/) {
    // NotShowBanner does not stop the request, it is only logged here. The banner still loads, and
    // the loaded callback is what keeps it from being shown.
    if (AdsManager::NotShowBanner) ServiceLog(std::string("AdsManager.NotShowBanner ") + "True");
    std::string id = BannerId();
    // A refused request returns before lastBannerId or the state is touched, so a banner created
    // earlier goes on as it was.
    if (id.empty() || !_initialized || NoAds()) return;
    // The banner of an older id goes first: one banner at a time.
    if (!lastBannerId.empty() && lastBannerId != id) Client().DestroyBanner(lastBannerId);
    // Has to be set before CreateBanner: the load callbacks drop events whose unit differs from
    // lastBannerId.
    lastBannerId = id;
    State("banner", "request");
    Client().CreateBanner(id, services::AdViewPosition::BottomCenter);
    if (setBannerBgr) Client().SetBannerBackgroundColor(id, engine::Color::Black());
    _bannerState = AdsState::Requesting;
}

// Without a requested banner this does nothing and leaves showBannerOnLoad alone. Otherwise the
// flag is set so that later loads of the banner show it again through the loaded callback.
void AdsInstanceMaxLovin::ShowBanner() {
    if (lastBannerId.empty()) return;
    AdsManager::showBannerOnLoad = true;
    State("banner", "show");
    Client().ShowBanner(lastBannerId);
    // Raised only on a change into Showing, after the state says so: the strip's
    // handler asks IsBannerShowing.
    bool was = _bannerState == AdsState::Showing;
    _bannerState = AdsState::Showing;
    if (!was) OnBannerShow->Invoke(true);
}

void AdsInstanceMaxLovin::HideBanner() {
    // Cleared even when no banner has been requested yet: the loaded callback reads this flag, so
    // a banner that arrives later is hidden instead of shown.
    AdsManager::showBannerOnLoad = false;
    if (!lastBannerId.empty()) {
        State("banner", "hide");
        Client().HideBanner(lastBannerId);
    }
    bool was = _bannerState == AdsState::Hidden;
    _bannerState = AdsState::Hidden;
    // Raised only on a change into Hidden, so repeated calls do not notify the listeners again.
    // The first call raises false even if no banner was ever created.
    if (!was) OnBannerShow->Invoke(false);
}

// Takes down both the bottom banner and the MREC. The Failed state lets the next CheckShowBanner
// request a banner again. False is raised whatever the state was, and DestroyNativeBanner raises
// it a second time, so listeners must accept repeats.
void AdsInstanceMaxLovin::DestroyBanner() {
    if (!lastBannerId.empty()) Client().DestroyBanner(lastBannerId);
    _bannerState = AdsState::Failed;
    OnBannerShow->Invoke(false);
    DestroyNativeBanner();
}

// Moves both banner formats on from whatever state they are in. A bottom banner that never started
// or failed is requested with no delay, a loaded one is shown, and the MREC is requested again
// when it has nothing to show.
void AdsInstanceMaxLovin::CheckShowBanner() {
    ServiceLog(std::string("AdsInstanceMaxLovin.CheckShowBanner()") + StateName(_bannerState));
    if (_bannerState == AdsState::NotStart || _bannerState == AdsState::Failed) {
        RequestIn(Format::Banner, 0);
    } else if (_bannerState == AdsState::Loaded && !AdsManager::NotShowBanner) {
        ShowBanner();
        OnBannerShow->Invoke(true);
    } else {
        // Reached while requesting, showing, hidden or closed, and also when a banner is loaded
        // but NotShowBanner holds it back.
        FollowId(Format::Banner, lastBannerId, _bannerState);
    }
    // Closed counts as a reason to request here, unlike for the bottom banner above.
    if (_nativeBannerState == AdsState::NotStart || _nativeBannerState == AdsState::Failed ||
        _nativeBannerState == AdsState::Closed)
        RequestIn(Format::Native, 0);
}

// ---- MREC ----

void AdsInstanceMaxLovin::RequestBannerNative(bool /*registerCallbacks*/) {
    if (!LoadNative()) return;
    ServiceLog("RequestBannerNative");
    if (!_initialized || NoAds()) return;
    std::string id = NativeBannerId();
    if (id.empty()) return;
    if (!lastNativeBannerId_.empty() && lastNativeBannerId_ != id) Client().DestroyMRec(lastNativeBannerId_);
    lastNativeBannerId_ = id;
    // Coordinates of 0 and 0 mean that no explicit position was given, so the mrecPos anchor is
    // used. Both must be zero: 0 and 120 takes the coordinate branch. A MREC therefore cannot be
    // placed at exactly 0, 0 by coordinates.
    if (mrecPosX == 0 && mrecPosY == 0)
        Client().CreateMRec(id, mrecPos);
    else
        Client().CreateMRec(id, mrecPosX, mrecPosY);
    _nativeBannerState = AdsState::Requesting;
}

bool AdsInstanceMaxLovin::IsNativeReady() {
    // Hidden counts as ready because HideNativeBanner keeps the loaded view, which
    // ShowNativeBanner can bring back without a new request.
    return _nativeBannerState == AdsState::Loaded || _nativeBannerState == AdsState::Hidden;
}

void AdsInstanceMaxLovin::ShowNativeBanner() {
    ServiceLog(std::string("ShowNativeBanner ") + StateName(_nativeBannerState));
    // The same two states as IsNativeReady. A call while the MREC is still requesting is dropped,
    // not remembered, so the caller has to ask again after the load.
    if (_nativeBannerState != AdsState::Hidden && _nativeBannerState != AdsState::Loaded) return;
    Client().ShowMRec(lastNativeBannerId_);
    _nativeBannerState = AdsState::Showing;
}

void AdsInstanceMaxLovin::HideNativeBanner() {
    // Only a showing MREC becomes Hidden; one that is loaded but not yet shown keeps its Loaded
    // state.
    if (_nativeBannerState != AdsState::Showing) return;
    Client().HideMRec(lastNativeBannerId_);
    _nativeBannerState = AdsState::Hidden;
}

void AdsInstanceMaxLovin::DestroyNativeBanner() {
    // NotStart makes the next CheckShowBanner request a new MREC.
    _nativeBannerState = AdsState::NotStart;
    OnBannerShow->Invoke(false);
    if (!lastNativeBannerId_.empty()) Client().DestroyMRec(lastNativeBannerId_);
}

// ---- app-open ----

void AdsInstanceMaxLovin::RequestOpenAds(bool /*registerCallbacks*/) {
    std::string id = OpenId();
    ServiceLog("quabe : RequestOpenAppAds:" + id);
    if (id.empty()) return;
    // The id and the state are set before the load starts, so a callback finds a matching unit and
    // its state is not overwritten by Requesting.
    loadedOpenId_ = id;
    _appOpenAdsState = AdsState::Requesting;
    Client().LoadAppOpenAd(id);
}

bool AdsInstanceMaxLovin::IsOpenAppAdsReady() {
    return !loadedOpenId_.empty() && Client().IsAppOpenAdReady(loadedOpenId_);
}

// True means that the show was asked for, not that the ad is on screen: the state stays as it was
// until the displayed or display-failed callback. Once Kernel::loadingComplete is set the answer
// is false, so an ad that loads too late does not interrupt the running app.
bool AdsInstanceMaxLovin::ShowOpenAppAds() {
    if (!IsOpenAppAdsReady() || _appOpenAdsState == AdsState::Showing || NoAds() || Kernel::loadingComplete)
        return false;
    // App-open ads share the interstitial's placement name; Revenue's default case reports the
    // same one.
    Client().ShowAppOpenAd(loadedOpenId_, ZorvanAnalyticTracker::InterstitialLogName);
    return true;
}

// ---- callbacks ----

void AdsInstanceMaxLovin::SubscribeViews() {
    services::AdNetwork& c = Client();
    // The handlers capture a raw this and are held by the client, which may outlive the adapter.
    // Each one therefore tests the weak token before it touches a member, and any handler added
    // here must do the same.
    std::weak_ptr<void> alive = LifeToken();

    c.Banner.OnAdLoadedEvent = [this, alive](const std::string& unit, const services::AdInfo& info) {
        // Drops late events of a banner that has since been replaced by one with another id.
        if (alive.expired() || unit != lastBannerId) return;
        ServiceLog("quabe Banner loaded" + unit);
        bannerAdapter = info.NetworkName;
        // Set before the early return below, so a banner held back by NotShowBanner still counts
        // as loaded and CheckShowBanner can show it once the flag is cleared.
        _bannerState = AdsState::Loaded;
        if (AdsManager::NotShowBanner || NoAds()) return;
        State("banner", "loaded");
        // Must be stored before the show or hide below: both can raise OnBannerShow, and the
        // strip's handler sizes itself from BannerHeight.
        AdsManager::BannerHeight = LayoutHeight(unit);
        engine::Debug::Log("qob: Ads banner heigh " + engine::numbers::FloatToString(AdsManager::BannerHeight));
        // The state was just set to Loaded, so either call is a change of state and raises the
        // event. A refresh of a visible banner goes Showing, Loaded, Showing and raises true
        // again, which lets the strip take the new height.
        if (AdsManager::showBannerOnLoad)
            ShowBanner();
        else
            HideBanner();
    };
    c.Banner.OnAdLoadFailedEvent = [this, alive](const std::string& unit, const services::AdErrorInfo& e) {
        if (alive.expired() || unit != lastBannerId) return;
        _bannerState = AdsState::Failed;
        OnBannerShow->Invoke(false);
        ++_retryBannerAttempt;
        double delay = RetryDelay(_retryBannerAttempt, 3, 7);
        RequestIn(Format::Banner, delay);
        ServiceLog("HandleBannerAdFailedToLoad retryDelay-" + std::to_string(static_cast<int>(delay)) + " :" + e.Message);
    };
    c.Banner.OnAdClickedEvent = [alive](const std::string&, const services::AdInfo&) {
        if (!alive.expired()) State("banner", "clicked");
    };
    c.Banner.OnAdRevenuePaidEvent = [this, alive](const std::string&, const services::AdInfo& info) {
        if (alive.expired()) return;
        State("banner", "paid");
        // Paid events are not matched by unit; the adapter name is the one stored by the latest
        // accepted load.
        Revenue(AdTypeLog::banner, bannerAdapter, info);
    };

    c.MRec.OnAdLoadedEvent = [this, alive](const std::string& unit, const services::AdInfo& info) {
        if (alive.expired() || unit != lastNativeBannerId_) return;
        engine::Debug::Log("OnNativeBannerAdLoadedEvent");
        _nativeBannerState = AdsState::Loaded;
        nativeAdapter = info.NetworkName;
        // The strip's handler shows itself only while the bottom banner shows.
        OnBannerShow->Invoke(true);
    };
    c.MRec.OnAdLoadFailedEvent = [alive](const std::string&, const services::AdErrorInfo& e) {
        if (alive.expired()) return;
        engine::Debug::Log("OnNativeBannerAdLoadFailedEvent");
        engine::Debug::Log("NativeFailed : " + e.Message);
    };
    c.MRec.OnAdClickedEvent = [alive](const std::string&, const services::AdInfo&) {
        if (!alive.expired()) engine::Debug::Log("OnNativeBannerAdClickedEvent");
    };
    c.MRec.OnAdRevenuePaidEvent = [this, alive](const std::string&, const services::AdInfo& info) {
        if (!alive.expired()) Revenue(AdTypeLog::mrec, nativeAdapter, info);
    };

    c.AppOpen.OnAdLoadedEvent = [this, alive](const std::string& unit, const services::AdInfo& info) {
        if (alive.expired() || unit != loadedOpenId_) return;
        // The failure handler increments before it asks for a delay, so the first failure after a
        // successful load passes attempt 2 to RetryDelay, the next one 3.
        retryOpenAppAdsAttempt = 1;
        openAppAdapter = info.NetworkName;
        _appOpenAdsState = AdsState::Loaded;
        ServiceLog(std::string("HandleOnAppOpenAdLoaded event received") + Bool(IsOpenAppAdsReady()));
        // An app-open ad is shown as soon as it arrives. If ShowOpenAppAds refuses, the ad simply
        // stays Loaded.
        ShowOpenAppAds();
    };
    c.AppOpen.OnAdLoadFailedEvent = [this, alive](const std::string& unit, const services::AdErrorInfo& e) {
        if (alive.expired() || unit != loadedOpenId_) return;
        ++retryOpenAppAdsAttempt;
        double delay = RetryDelay(retryOpenAppAdsAttempt, 3, 8);
        ServiceLog("HandleOnInterstitialAdFailedToLoad event received with message: (" +
                   std::to_string(static_cast<int>(delay)) + ") " + e.Message);
        _appOpenAdsState = AdsState::Failed;
        RequestIn(Format::Open, delay);
    };
    c.AppOpen.OnAdDisplayFailedEvent = [this, alive](const std::string&, const services::AdErrorInfo& e,
                                                     const services::AdInfo&) {
        if (alive.expired()) return;
        _appOpenAdsState = AdsState::Failed;
        // A failed display asks for a new ad with no delay and leaves the retry counter alone;
        // only failed loads lengthen the count.
        RequestIn(Format::Open, 0);
        ServiceLog("HandleOnAppOpenAdFailedToShow event received with message: " + e.Message);
    };
    c.AppOpen.OnAdDisplayedEvent = [this, alive](const std::string&, const services::AdInfo&) {
        if (alive.expired()) return;
        _appOpenAdsState = AdsState::Showing;
        ServiceLog("HandleOnAppOpenAdOpened event received");
        OnAdsShowed();
    };
    c.AppOpen.OnAdHiddenEvent = [this, alive](const std::string&, const services::AdInfo&) {
        if (alive.expired()) return;
        // Runs before the state becomes Closed, so code called from here still sees the state from
        // the time of display.
        OnAdsClosed();
        _appOpenAdsState = AdsState::Closed;
        ZorvanLogLastScreenView::Make()->Post();
        ServiceLog("HandleOnAppOpenAdClosed event received");
    };
    c.AppOpen.OnAdRevenuePaidEvent = [this, alive](const std::string&, const services::AdInfo& info) {
        if (!alive.expired()) Revenue(AdTypeLog::app_open, openAppAdapter, info);
    };
}

}  // namespace ZorvanSdk
