// The ad service's focus rules: the interstitial shown when the player comes back,
// and the count-down that keeps interstitials away after the app handed the player
// to another app. Absences are measured in real time; the dispose rule in wall-clock
// seconds.
#include <algorithm>

#include "platform/engine/Engine.h"
#include "sdk/Kernel.h"
#include "sdk/Services/AdsManager.h"
#include "sdk/Services/FireBaseController.h"
#include "sdk/Services/RemoteConfigHelper.h"
#include "sdk/Services/UIDebugLog.h"
#include "sdk/tracking_module/ZorvanLogAdEvents.h"
#include "sdk/tracking_module/ZorvanLogCreator.h"

namespace ZorvanSdk {

namespace {

constexpr double kTooLongOut = 1800;

const char* Bool(bool v) { return v ? "True" : "False"; }
double GameTime() { return engine::Time::time(); }
double RealTime() { return engine::Time::realtimeSinceStartup(); }
void AdsLog(const std::string& text) { UIDebugLog::Log(text, false, LogType::Ads); }

// A negative remote value counts as 0.
int NonNegative(RemoteConfigKey key, int def) {
    long long v = RemoteConfigHelper::GetValueInt(key, def);
    return static_cast<int>(std::clamp<long long>(v, 0, 1LL << 30));
}

// The "on_focus" interstitial through the interstitial policy; true when shown.
bool ShowFocusInterstitial(AdsManager& ads) {
    return ads.ShowInterstitial(ZorvanLogCreator::CreateDefaultLogInterstitial("on_focus"), true,
                                ads.inFocusIntersLevelCondition, nullptr, 0);
}

}  // namespace

void AdsManager::OnApplicationFocus(bool hasFocus) {
    // Only a stop an ad made is undone: a level paused under a popup stays paused.
    if (hasFocus)
        for (AdsInstance* a : _adsInstances) a->RestoreAdClock();
    UIDebugLog::Log0(std::string("OnApplicationFocus:hasFocus=") + Bool(hasFocus), false, LogType::Service);
    if (GameTime() > 30) LoadGdpr();
    if (!hasFocus) {
        _lastOutFocusTime = engine::Time::UtcNowMs();
        _applicationOutTime = static_cast<float>(RealTime());
        return;
    }
    if (!Initialized()) return;
    if (RemoteConfigHelper::GetValueBoolean(RemoteConfigKey::turn_off_focus_ads, false)) {
        AdsLog(std::string("RemoteConfigKey.turn_off_focus_ads.GetValueBoolean()") + "True");
        if (AppLeaving > 0 && !countingDown) StartCoroutine(WaitForShopClosed());
        return;
    }
    // Whole seconds of wall clock away; a clock set back counts as no absence.
    int64_t awayMs = _lastOutFocusTime > 0 ? engine::Time::UtcNowMs() - _lastOutFocusTime : 0;
    int64_t awaySeconds = std::max<int64_t>(0, awayMs / 1000);
    int dispose = NonNegative(RemoteConfigKey::seconds_to_dispose_ads, 0);
    if (FireBaseController::FireBaseRemoteReady && dispose > 0 && awaySeconds > dispose) {
        AdsManager* service = Kernel::Resolve<AdsManager>();
        (service ? service : this)->ClearAds();
        AppLeaving = 0;
        AdsLog("Show inters fail :Dispose all ads");
        return;
    }
    if (!Kernel::IsReady()) {
        AppLeaving = 0;
        AdsLog("Show inters fail : Kernel not ready");
        return;
    }
    if (GameTime() < 3) {
        AppLeaving = 0;
        AdsLog("Show inters fail : Time too soon < 3s");
        return;
    }
    if (!OnApplicationFocusValid()) {
        AdsLog("Show inters fail : OnApplicationFocusValid is False");
        return;
    }
    double out = std::max(0.0, RealTime() - _applicationOutTime);
    if (out > kTooLongOut) {
        AdsLog("Show inters fail : _applicationOutTime too long");
        _applicationOutTime = static_cast<float>(RealTime());
        AppLeaving = 0;
        return;
    }
    if (out < NonNegative(RemoteConfigKey::min_seconds_out_focus, 10)) {
        AppLeaving = 0;
        AdsLog("Show inters fail : _applicationOutTime too short");
        return;
    }
    StartCoroutine(DelayAction(0.1f, [this] { ShowIntersOnFocus(); }));
}

void AdsManager::OnApplicationPause(bool pauseStatus) {
    UIDebugLog::Log0(std::string("OnApplicationPause:pauseStatus=") + Bool(pauseStatus), false, LogType::Service);
    if (pauseStatus) _applicationOutTime = static_cast<float>(RealTime());
}

void AdsManager::ShowIntersOnFocus() {
    bool shown = ShowFocusInterstitial(*this);
    if (!shown && OnInterstitialAdsNotShow) OnInterstitialAdsNotShow(true);
    if (AppLeaving > 0 && !countingDown) StartCoroutine(WaitForShopClosed());
    if (BannerOpened) StartCoroutine(WaitForBannerOpenedFalse());
}

engine::Routine AdsManager::WaitForShopClosed() {
    countingDown = true;
    while (true) {
        if (AppLeaving <= 0) {
            countingDown = false;
            co_return;
        }
        --AppLeaving;
        co_await engine::WaitForSeconds(1.0);
    }
}

engine::Routine AdsManager::WaitForBannerOpenedFalse() {
    co_await engine::WaitForSeconds(3.0);
    BannerOpened = false;
}

engine::Routine AdsManager::DelayAction(float seconds, std::function<void()> action) {
    co_await engine::WaitForSeconds(seconds);
    if (action) action();
}

}  // namespace ZorvanSdk
