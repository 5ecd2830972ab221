// The mediation adapter's set-up: unit ids, the client's start, what the start
// schedules, the one-time consent report, the refresh after a long absence.
#include "sdk/Services/Ads/AdsInstanceMaxLovin.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/DeviceInfo.h"
#include "sdk/Kernel.h"
#include "sdk/Services/AdsManager.h"
#include "sdk/Services/FireBaseController.h"
#include "sdk/Services/RemoteConfigHelper.h"
#include "sdk/Services/SharedRemoteConfigController.h"
#include "sdk/Services/UIDebugLog.h"
#include "sdk/tracking_module/ZorvanLogAdEvents.h"

namespace ZorvanSdk {

namespace {

services::AdNetwork& Client() { return services::AdNetwork::Get(); }

// Seconds, so half an hour. The comparison is strict: exactly 1800 does not refresh.
constexpr double kFocusRefresh = 1800;
// Only the presence of this key is tested; the stored number is not read.
constexpr const char* kGdprKey = "TRACKING_GDPR_FIREBASE_MAX";

// ResolveId tries pam before byLevel, and mirror supplies the default that byLevel falls back on.
struct FormatKeys {
    const char* sample;  // the published sample unit of the format
    RemoteConfigKey mirror, pam, byLevel;
};

}  // namespace

// The header only forward-declares AdViewPosition, so its named values can be used here but not in
// a default member initialiser there.
AdsInstanceMaxLovin::AdsInstanceMaxLovin() : mrecPos(services::AdViewPosition::BottomCenter) {}
AdsInstanceMaxLovin::~AdsInstanceMaxLovin() = default;

// ---- unit ids ----

namespace {
// Takes an int because Format is private to the adapter. The rows must stay in the order of Format
// (Banner, Interstitial, Rewarded, Open, Native), and the index is not checked: reordering one
// without the other would hand a format another's ids.
const FormatKeys& KeysOf(int f) {
    static const FormatKeys keys[] = {
        {"ca-app-pub-3940256099942544/6300978111", RemoteConfigKey::max_banner_ad_id, RemoteConfigKey::pam_max_banner_id,
         RemoteConfigKey::by_level_condition_max_banner_id},
        {"ca-app-pub-3940256099942544/1033173712", RemoteConfigKey::max_inter_ad_id,
         RemoteConfigKey::pam_max_interstitial_id, RemoteConfigKey::by_level_condition_max_interstitial_id},
        {"ca-app-pub-3940256099942544/5224354917", RemoteConfigKey::max_rewarded_ad_id,
         RemoteConfigKey::pam_max_rewarded_id, RemoteConfigKey::by_level_condition_max_rewarded_id},
        {"ca-app-pub-3940256099942544/3419835294", RemoteConfigKey::max_open_ad_id, RemoteConfigKey::pam_max_open_id,
         RemoteConfigKey::by_level_condition_max_open_id},
        {"ca-app-pub-3940256099942544/6300978111", RemoteConfigKey::max_native_banner_ad_id,
         RemoteConfigKey::pam_max_native_id, RemoteConfigKey::by_level_condition_max_native_id},
    };
    return keys[f];
}
}  // namespace

const std::string& AdsInstanceMaxLovin::EditorId(Format f) const {
    switch (f) {
        case Format::Banner: return bannerId;
        case Format::Interstitial: return interstitialId;
        case Format::Rewarded: return videoId;
        case Format::Open: return openId;
        case Format::Native: return nativeBannerId;
    }
    return bannerId;
}

PlayerPrefRemoteString& AdsInstanceMaxLovin::Mirror(Format f) {
    std::optional<PlayerPrefRemoteString>* slot = &playerPrefBannerId;
    switch (f) {
        case Format::Banner: slot = &playerPrefBannerId; break;
        case Format::Interstitial: slot = &playerPrefInterstitialId; break;
        case Format::Rewarded: slot = &playerPrefRewardedId; break;
        case Format::Open: slot = &playerPrefOpenId; break;
        case Format::Native: slot = &playerPrefNativeBannerId; break;
    }
    // Built on first use, not in the constructor. The settings id is passed only at this point, so
    // the settings must be filled in before the first id is resolved.
    if (!*slot) slot->emplace(KeysOf(static_cast<int>(f)).mirror, EditorId(f));
    return **slot;
}

// Picks the first source that applies: the sample unit in test mode, then a non-empty pam id if
// enabled_pam is on, then the by-level value, with the mirror as default. With enabled_pam on and
// pam "p1" the result is "p1" whatever the level; with pam empty the level decides. The result can
// change during play as the level or configuration does, which is why loads remember the id they
// used.
std::string AdsInstanceMaxLovin::ResolveId(Format f) {
    const FormatKeys& k = KeysOf(static_cast<int>(f));
    if (testAds) return k.sample;
    PlayerPrefRemoteString& mirror = Mirror(f);
    if (RemoteConfigHelper::GetValueBoolean(RemoteConfigKey::enabled_pam, false)) {
        std::string pam = RemoteConfigHelper::GetValueString(k.pam, false);
        if (!pam.empty()) return pam;
    }
    std::string def = mirror.DefaultValueWhenEmpty();
    SharedRemoteConfigController* c = RemoteConfigHelper::Controller();
    // Without a controller there is no by-level lookup, and the mirror's value is used as it is.
    return c ? c->GetValueByLevel(k.byLevel, FireBaseController::UserPropertyLevel(), def) : def;
}

std::string AdsInstanceMaxLovin::BannerId() { return ResolveId(Format::Banner); }
std::string AdsInstanceMaxLovin::InterstitialId() { return ResolveId(Format::Interstitial); }
std::string AdsInstanceMaxLovin::VideoId() { return ResolveId(Format::Rewarded); }
std::string AdsInstanceMaxLovin::OpenId() { return ResolveId(Format::Open); }
std::string AdsInstanceMaxLovin::NativeBannerId() { return ResolveId(Format::Native); }

const std::string& AdsInstanceMaxLovin::loadedId(AdTypeLog format) const {
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const std::string none;
    switch (format) {
        case AdTypeLog::banner: return lastBannerId;
        case AdTypeLog::mrec: return lastNativeBannerId_;
        case AdTypeLog::interstitial: return loadedInterstitialId_;
        case AdTypeLog::rewarded: return loadedVideoId_;
        case AdTypeLog::app_open: return loadedOpenId_;
        default: return none;
    }
}

// ---- set-up ----

void AdsInstanceMaxLovin::SetupAction(int index, IntAction* onInitialized, BooleanAction* onVideoAdsLoaded,
                                      BaseAction<>* onVideoAdsRewarded, BooleanAction* bannerShowed, bool bannerShow,
                                      BaseAction<>* onPaidAd) {
    AdsInstance::SetupAction(index, onInitialized, onVideoAdsLoaded, onVideoAdsRewarded, bannerShowed, bannerShow,
                             onPaidAd);
    // Consent counts as ready from the start, so readiness waits only for the client's
    // initialisation callback.
    SetConsentReady(true);
    SetupMAXMediation();
}

void AdsInstanceMaxLovin::SetupMAXMediation() {
    services::AdNetwork& c = Client();
    // The client is a singleton that can outlive this component. The callbacks hold a weak token
    // and return if it has expired, before touching any member.
    std::weak_ptr<void> alive = LifeToken();
    // Installed before InitializeSdk so that a start that completes at once is not missed.
    c.OnSdkInitializedEvent = [this, alive] {
        if (alive.expired()) return;
        HandleInitCompleteAction();
        if (showDebugger) Client().ShowMediationDebugger();
    };
    c.SetSdkKey(sdkKey);
    // In test mode the start waits for the advertising id, because the test device list is handed
    // over before InitializeSdk. The return below prevents a second start.
    if (test) {
        services::DeviceInfo::RequestAdvertisingIdentifierAsync(
            [this, alive](const std::string& id, bool trackingEnabled, const std::string& error) {
                if (alive.expired()) return;
                // Whether an id came back, never the id.
                engine::Debug::Log(std::string("quabe advertisingId ") + (id.empty() ? "none" : "received") + " " +
                                   (trackingEnabled ? "True" : "False") + " " + error);
                std::vector<std::string> devices;
                if (!id.empty()) devices.push_back(id);
                // The configured device is added even when the lookup returned nothing, and the
                // client starts whatever the lookup's outcome.
                if (!testDeviceAdvertisingId.empty()) devices.push_back(testDeviceAdvertisingId);
                Client().SetTestDeviceAdvertisingIdentifiers(devices);
                Client().InitializeSdk();
            });
        return;
    }
    engine::Debug::Log("   MaxSdk.InitializeSdk();");
    c.InitializeSdk();
}

void AdsInstanceMaxLovin::HandleInitCompleteAction() {
    // Two flags are kept: this one answers IsInitialized(), the base class's answers
    // Initialized().
    _initialized = true;
    SetInitialized(true);
    InitializedEvent->Invoke(_index);
    engine::Debug::Log("zorvan max : _initialized");
    // Subscribing precedes the requests so that their results find handlers in place.
    Subscribe();
    // The delays stagger the first loads: app-open after 0.2 s, rewarded and native after 1,
    // interstitial after 3, banner after 10.
    RequestIn(Format::Banner, 10);
    RequestIn(Format::Interstitial, 3);
    RequestIn(Format::Rewarded, 1);
    // App-open needs a unit id, the remote switch and an open count strictly above the minimum:
    // with a minimum of 2 the count must be at least 3.
    if (!OpenId().empty() && RemoteConfigHelper::GetValueBoolean(RemoteConfigKey::show_app_open_ads, false) &&
        Kernel::appOpenCount().Value() > RemoteConfigHelper::GetValueInt("min_to_show_app_open_ads", 0))
        RequestIn(Format::Open, 0.2);
    if (!NativeBannerId().empty()) RequestIn(Format::Native, 1);
    if (!engine::PlayerPrefs::HasKey(kGdprKey)) StartCoroutine(PostGdprLater());
}

engine::Routine AdsInstanceMaxLovin::PostGdprLater() {
    co_await engine::WaitForSeconds(3.0);
    auto log = ZorvanLogGDPR::Make();
    // Read after the wait, so a consent choice passed on by OnTrackingYes within those three
    // seconds is the one reported.
    log->status = Client().HasUserConsent() ? "true" : "false";
    log->Post();
    // Marked only once posted, so a quit before this point reports on the next launch.
    engine::PlayerPrefs::SetInt(kGdprKey, 1);
}

bool AdsInstanceMaxLovin::IsRemoteActive() { return RemoteConfigHelper::GetValueString("mediation_platform") == "max"; }

void AdsInstanceMaxLovin::OnTrackingYes(bool value) { Client().SetHasUserConsent(value); }

void AdsInstanceMaxLovin::ShowId() {
    auto line = [](const char* name, const std::string& id) {
        // Only the last six characters are shown; an id shorter than that appears as an empty
        // string.
        UIDebugLog::Log0(std::string("MaxId :") + name + ":" + GetLast(id, 6), false, LogType::Ads);
    };
    line("InterstitialId", InterstitialId());
    line("VideoId", VideoId());
    line("OpenId", OpenId());
    line("NativeBannerId", NativeBannerId());
}

void AdsInstanceMaxLovin::SetupAdmob(const std::string& testDevices) {
    services::AdNetwork& c = Client();
    // Replaces the handler from SetupMAXMediation, so this start does not reach
    // HandleInitCompleteAction and neither subscribes nor schedules requests.
    c.OnSdkInitializedEvent = [] {};
    c.SetSdkKey(sdkKey);
    c.SetUserId(testDevices);
    c.InitializeSdk();
}

// ---- requests ----

double AdsInstanceMaxLovin::RetryDelay(int attempt, int lo, int hi) {
    // With bounds 1..6, attempt 0 waits 2 s, attempt 3 waits 8 s and attempt 9 stays at 64 s. lo
    // must not exceed hi, as std::clamp is undefined otherwise.
    return std::pow(2.0, std::clamp(attempt, lo, hi));
}

// Returned by reference so that callers can store and clear the format's handle in place.
engine::RoutineHandle& AdsInstanceMaxLovin::HandleOf(Format f) {
    switch (f) {
        case Format::Banner: return _requestBanner;
        case Format::Interstitial: return _requestInterstitial;
        case Format::Rewarded: return _requestReward;
        case Format::Open: return _requestOpenAppAds;
        case Format::Native: return _requestNative;
    }
    return _requestBanner;
}

void AdsInstanceMaxLovin::RequestIn(Format f, double seconds) {
    engine::RoutineHandle& h = HandleOf(f);
    // Stopping the held routine first keeps an earlier retry from firing next to the new request.
    // With zero or negative seconds the request is made within this call and the handle stays
    // empty.
    if (!h.Empty()) StopCoroutine(h);
    h = {};
    if (seconds <= 0) {
        Request(f);
        return;
    }
    h = StartCoroutine(RequestAfter(f, seconds));
}

engine::Routine AdsInstanceMaxLovin::RequestAfter(Format f, double seconds) {
    if (f == Format::Banner) UIDebugLog::Log("IeRequestBanner", false, LogType::Ads);
    if (f == Format::Native) UIDebugLog::Log("IeRequestNativeBanner", false, LogType::Ads);
    co_await engine::WaitForSeconds(seconds);
    // Cleared before the request: a RequestIn made from inside it would otherwise stop the routine
    // that is running, and FollowId would still see a request pending.
    HandleOf(f) = {};
    Request(f);
}

void AdsInstanceMaxLovin::Request(Format f) {
    // Callbacks were subscribed when the client started, so no request registers.
    switch (f) {
        case Format::Banner: RequestBanner(false); break;
        case Format::Interstitial: RequestInterstitial(false); break;
        case Format::Rewarded: RequestRewardedAd(false); break;
        case Format::Open: RequestOpenAds(false); break;
        case Format::Native: RequestBannerNative(false); break;
    }
}

void AdsInstanceMaxLovin::FollowId(Format f, const std::string& loaded, AdsState state) {
    // Nothing to follow before the first load, and an ad on screen is not replaced under the
    // player.
    if (loaded.empty() || state == AdsState::Showing) return;
    if (!HandleOf(f).Empty()) return;  // a request is on its way and resolves the id itself
    std::string now = ResolveId(f);
    // Loaded "a" and resolved "a" does nothing; once "b" is resolved, a request goes out at once.
    if (now == loaded) return;
    UIDebugLog::Log("unit id changed: requesting again", false, LogType::Ads);
    Request(f);
}

void AdsInstanceMaxLovin::Subscribe() {
    // Guards against a second start callback, which would attach the handlers again and handle
    // each ad event twice.
    if (subscribed_) return;
    subscribed_ = true;
    SubscribeViews();
    SubscribeFullScreen();
}

void AdsInstanceMaxLovin::State(const std::string& type, const std::string& state) {
    ZorvanLogAdsState::Make(type, state)->Post();
}

void AdsInstanceMaxLovin::RequestNewAds() {
    showBanner = false;
    // Marks the old ads as gone before new ones are asked for, and the event below withdraws video
    // availability until a load succeeds. App-open is left out, both here and in the requests.
    _bannerState = _nativeBannerState = _intersState = _videoState = AdsState::Failed;
    VideoLoaded->Invoke(false);
    // RequestIn replaces a pending retry, so calling this repeatedly restarts the delays instead
    // of piling up requests.
    RequestIn(Format::Native, 1);
    RequestIn(Format::Banner, 1);
    RequestIn(Format::Interstitial, 2);
    RequestIn(Format::Rewarded, 3);
    if (FireBaseController* fb = Kernel::Resolve<FireBaseController>()) fb->LogEvent("RequestNewAds");
}

void AdsInstanceMaxLovin::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) return;
    float now = static_cast<float>(engine::Time::realtimeSinceStartup());
    // _lastTimeFocus holds the previous focus gain, not the loss, so time spent playing counts
    // too. Gains at 100 s and 2000 s are 1900 apart and refresh; gains at 100 s and 1900 s do not.
    // It starts at 0, so a first gain later than 1800 s also refreshes.
    if (now - _lastTimeFocus > kFocusRefresh) {
        // A delay of 0 requests the banner within this call; the others follow 2 to 3 s later.
        RequestIn(Format::Banner, 0);
        RequestIn(Format::Native, 2);
        RequestIn(Format::Interstitial, 2);
        RequestIn(Format::Rewarded, 3);
    }
    _lastTimeFocus = now;
}

}  // namespace ZorvanSdk
