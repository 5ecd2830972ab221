/*
 * Chooses the ad adapters, starts them and tracks when they are ready, and keeps the no-ads flag
 * and the first-time countdown in the player prefs. Start subscribes to the shared events and
 * picks the adapters; SetupAds then gives each its index and those events. Adapters report back by
 * index to CheckInitialized, which raises onReady after the last one. The calls that address
 * running adapters go through _readyAdsInstances, so they skip adapters that have not reported
 * yet.
 */
#include "sdk/Services/AdsManager.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "sdk/Kernel.h"
#include "sdk/Services/AdsManagerInternal.h"
#include "sdk/Services/AdsPolicyValues.h"
#include "sdk/Services/RemoteConfigHelper.h"
#include "sdk/Services/UIDebugLog.h"
#include "sdk/tracking_module/ZorvanLogAdEvents.h"

namespace ZorvanSdk {

namespace {

constexpr const char* kNoAdsKey = "NoAds";
constexpr const char* kCountDownKey = "count_down_to_first_time_show_ads";

using ads_detail::ReadIntPref;

}  // namespace

AdsManager::AdsManager() = default;

bool AdsManager::NoAds() { return engine::PlayerPrefs::GetInt(kNoAdsKey, 0) == 1; }
void AdsManager::SetNoAds(bool v) { engine::PlayerPrefs::SetInt(kNoAdsKey, v ? 1 : 0); }
int AdsManager::PlayTimesOrLevel() { return engine::PlayerPrefs::GetInt("PlayTimesOrLevel", 0); }
void AdsManager::SetPlayTimesOrLevel(int v) { engine::PlayerPrefs::SetInt("PlayTimesOrLevel", v); }

// Statics outlive a manager object, so a new session in the same process needs them put back. The
// no-ads flag and PlayTimesOrLevel live in the player prefs and are not affected.
void AdsManager::ResetStatics() {
    showBannerOnLoad = true;
    AppLeaving = 0;
    VideoOpened = OpenAdsOrInterstitialOpened = BannerOpened = false;
    BannerHeight = 0;
    _lastTimeShowInters = _lastTimeShowInGameInter = _lastTimeShowOnFocusInter = _lastTimeShowRewardAds = -999;
    NotShowBanner = false;
    OnInterstitialAdsNotShow = nullptr;
    countingDown = false;
}

bool AdsManager::CalculateWaitConsent() const {
    return RemoteConfigHelper::GetValueBoolean("gdpr_force") || waitConsentForm;
}

// Turns true as soon as Start has run, unless consent has to be awaited. It does not say that the
// adapters are up; TrueInitialized does.
bool AdsManager::Initialized() const {
    if (!_initilized) return false;
    return CalculateWaitConsent() ? ConsentReady : true;
}

void AdsManager::Start() {
    _initilized = true;
    _onAnAdsInstanceInitialized.Action += [this](int index) { CheckInitialized(index); };
    onVideoLoaded.Action += [this](bool loaded) { OnVideoLoadedHandler(loaded); };
    onVideoRewarded.Action += [this] { OnVideoRewardedHandler(); };
    onBannerShow.Action += [](bool) {};
    _screenContainer.clear();
    _adsInstances = ActiveAds();
    StartCoroutine(SetupAds());
}

engine::Routine AdsManager::SetupAds() {
    co_await engine::WaitForSeconds(0.5);
    for (size_t i = 0; i < _adsInstances.size(); ++i) {
        AdsInstance* a = _adsInstances[i];
        // The index must remain the adapter's position in _adsInstances, because CheckInitialized
        // looks the adapter up by it. The list must not be reordered after this.
        a->SetupAction(static_cast<int>(i), &_onAnAdsInstanceInitialized, &onVideoLoaded, &onVideoRewarded,
                       &onBannerShow, !IsNoAds(), nullptr);
        const engine::TypeTag* type = &a->GetType();
        bool known = false;
        for (const auto& [t, _] : _screenContainer) known = known || t == type;
        // Only the first adapter of each type is entered; later ones of the same type are skipped.
        if (!known) _screenContainer.emplace_back(type, a);
    }
}

std::vector<AdsInstance*> AdsManager::ActiveAds() {
    std::string remoteDefault = RemoteConfigHelper::GetValueString("mediation_platform");
    std::vector<AdsInstance*> all = gameObject()->GetComponents<AdsInstance>();
    // With one adapter or none there is nothing to choose: the list is returned without looking at
    // isDefault or IsRemoteActive, and mediation_platform stays unset.
    if (all.size() <= 1) return all;
    mediation_platform = AdsPolicyValues::MediationPlatform(remoteDefault);
    std::string text = mediation_platform.empty() ? remoteDefault : mediation_platform;
    auto firstDefault = [&]() -> AdsInstance* {
        for (AdsInstance* a : all)
            if (a->isDefault) return a;
        return nullptr;
    };
    // With no platform configured only the first default adapter runs, and none at all if no
    // adapter is marked as default.
    if (text.empty()) {
        AdsInstance* d = firstDefault();
        return d ? std::vector<AdsInstance*>{d} : std::vector<AdsInstance*>{};
    }
    UIDebugLog::Log("mediation_platform is " + text, false, LogType::Service);
    std::vector<AdsInstance*> out;
    for (AdsInstance* a : all)
        if (a->IsRemoteActive()) out.push_back(a);
    if (out.empty()) {
        AdsInstance* d = firstDefault();
        // Here some adapter is always returned. The front is valid because at least two exist at
        // this point.
        out.push_back(d ? d : all.front());
    }
    return out;
}

void AdsManager::CheckInitialized(int index) {
    if (index < 0 || index >= static_cast<int>(_adsInstances.size())) {
        engine::Debug::LogError("ads: an adapter reported an unknown index " + std::to_string(index));
        return;
    }
    AdsInstance* a = _adsInstances[index];
    // A second report of the same adapter lists it once.
    for (AdsInstance* r : _readyAdsInstances)
        if (r == a) return;
    _readyAdsInstances.push_back(a);
    engine::Debug::Log("[zorvan check iron source] - loaded ads instance " + std::to_string(_readyAdsInstances.size()) +
                       " / " + std::to_string(_adsInstances.size()));
    // With two adapters the first report stops here and the second goes on. Repeated reports
    // returned above, so the rest runs once.
    if (_readyAdsInstances.size() != _adsInstances.size()) return;
    onReady.Invoke();
    TrueInitialized = true;
    onReady.Destroy();
    bool all = true;
    // A single adapter without consent keeps ConsentReady false for the whole manager.
    for (AdsInstance* r : _readyAdsInstances) all = all && r->ConsentReady();
    ConsentReady = all;
    engine::Debug::Log(std::string("[zorvan check iron source] - Consen Ready: ") + (all ? "True" : "False"));
}

// ---- first-time countdown ----

void AdsManager::Register() {
    BaseService::Register();
    int c = ReadIntPref(kCountDownKey, countDownFirstTime);
    if (c > 0) {
        StartCoroutine(CountDownFirstTime());
    } else {
        ValidTimePlayShowAds = true;
    }
}

engine::Routine AdsManager::CountDownFirstTime() {
    int c = std::max(0, ReadIntPref(kCountDownKey, countDownFirstTime));
    while (c > 0) {
        co_await engine::WaitForSeconds(1.0);
        --c;
        // Saving every second lets the countdown continue across restarts: from 30, quitting after
        // 12 seconds leaves 18 for the next run. Once 0 is stored, Register skips the countdown.
        engine::PlayerPrefs::SetInt(kCountDownKey, c);
    }
    ValidTimePlayShowAds = true;
}

// ---- no-ads ----

void AdsManager::EnableNoAds() {
    SetNoAds(true);
    for (AdsInstance* a : _readyAdsInstances) {
        // Can only switch showBanner off; an adapter that had it off keeps it off.
        if (a->showBanner) a->showBanner = !IsNoAds();
        a->DestroyBanner();
    }
    if (OnNoAdsUpdate) OnNoAdsUpdate(NoAds());
}

void AdsManager::DisableNoAds() {
    SetNoAds(false);
    // The flag must be cleared first, since adapters refuse banner requests while no-ads is set.
    ClearAds();
    if (OnNoAdsUpdate) OnNoAdsUpdate(NoAds());
}

// Despite its name it asks every ready adapter for new ads.
void AdsManager::ClearAds() {
    for (size_t i = 0; i < _readyAdsInstances.size(); ++i) _readyAdsInstances[i]->RequestNewAds();
}

void AdsManager::EnableTestAdsThenClearAds() {
    // All adapters are switched to test ads before any new request goes out.
    for (AdsInstance* a : _readyAdsInstances) a->EnableTestAds();
    ClearAds();
}

void AdsManager::ShowAdsIds() {
    for (AdsInstance* a : _readyAdsInstances) a->ShowId();
}

void AdsManager::ShowDebugInspector() {
    if (!_readyAdsInstances.empty()) _readyAdsInstances.front()->ShowDebugger();
}

void AdsManager::LoadGdpr() {
    for (AdsInstance* a : _readyAdsInstances)
        if (!a->ConsentReady()) a->LoadGDPR();
}

void AdsManager::CheckShowLogAtt(const std::string& action, const std::string& status) {
    if (engine::PlayerPrefs::HasKey("ZORVAN_LOG_ATT_" + action)) return;
    auto log = ZorvanLogATT::Make();
    log->status = status;
    log->Post();
}

engine::Routine AdsManager::WaitCheckAtt() { co_return; }

void AdsManager::test() { engine::Debug::LogError(_initilized ? "True" : "False"); }

}  // namespace ZorvanSdk
