// The ad service's interstitial policy: the ordered rules, the time gaps, the show
// behind the loading overlay and the continuation that runs exactly once.
#include <algorithm>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Numbers.h"
#include "sdk/Kernel.h"
#include "sdk/Loading/LoadingTransition.h"
#include "sdk/Services/AdsManager.h"
#include "sdk/Services/AdsManagerInternal.h"
#include "sdk/Services/AdsPolicyValues.h"
#include "sdk/Services/RemoteConfigHelper.h"
#include "sdk/Services/SharedRemoteConfigController.h"
#include "sdk/Services/UIDebugLog.h"
#include "sdk/tracking_module/BaseZorvanAnalyticLog.h"
#include "sdk/tracking_module/LogParameter.h"
#include "sdk/tracking_module/ZorvanAnalyticTracker.h"
#include "sdk/tracking_module/ZorvanLogAdEvents.h"
#include "sdk/tracking_module/ZorvanLogEvents.h"

namespace ZorvanSdk {

using ads_detail::GameTime;
using ads_detail::ReadIntPref;

namespace {

// Seconds of game time. It must have passed both since the last no-ads event and since the last
// interstitial before another no-ads event is posted.
constexpr double kNoFillEventGap = 60;

void PostScreenView(const char* screen) {
    auto view = ZorvanLogScreenView::Make();
    view->screen_name = screen;
    view->saveLastScreen = false;
    view->Post();
}

// A remote gap in whole seconds; a negative one acts as 0.
int RemoteGap(const char* key) { return std::max(0, static_cast<int>(RemoteConfigHelper::GetValueInt(key, 0))); }

// Ignores nothing until the remote config is fetched and holds the key, so a placement listed
// there can still show early in a session. The list is split on commas: "fail,shop" blocks "shop"
// but not "shop2". An empty piece, as in "a,,b", matches a request that has an empty placement.
bool IgnoredByRemote(const std::string& placement) {
    const char* key = "ignore_inter_by_log_name";
    if (SharedRemoteConfigController::FetchStatus != ConfigFetchStatus::Fetched || !RemoteConfigHelper::HasKey(key))
        return false;
    const std::string list = RemoteConfigHelper::GetValueString(key);
    if (list.empty()) return false;
    std::stringstream pieces(list);
    std::string piece;
    // Compared exactly: "Fail" is not "fail", and " fail" is not either.
    while (std::getline(pieces, piece, ',')) {
        if (piece == placement) {
            UIDebugLog::Log("Inters ads was ignored by remote config :" + piece, false, LogType::Service);
            return true;
        }
    }
    return false;
}

}  // namespace

// Passes conditionLevel as false, so the start-level threshold is skipped. The level still
// matters, because the time gaps are looked up by it. There is no continuation on this path.
bool AdsManager::ShowInterstitial(const std::string& placementName, bool isOnFocus, int level,
                                  const std::vector<LogParameter>& logs) {
    auto log = ZorvanLogShowInterstitial::Make();
    log->level = level;
    log->mode = "classic";
    log->placement = placementName;
    const bool shown = ShowInterstitial(log, isOnFocus, false, nullptr, 0);
    // Reported only once the show was accepted, so a refusal is never counted as shown.
    if (shown) Kernel::LogInterstitial(placementName, logs);
    return shown;
}

// Gates the request, picks an adapter, then shows its ad behind the overlay or directly. On a
// refusal the continuation runs synchronously before false is returned, so a caller's flow goes on
// either way. True means the policy accepted the request: on the overlay path it is returned while
// the show is still under way in a coroutine.
bool AdsManager::ShowInterstitial(std::shared_ptr<ZorvanLogShowInterstitial> log, bool isOnFocus, bool conditionLevel,
                                  std::function<void()> actionAfterAds, int loadingIndex) {
    if (!ValidTimePlayShowAds) {
        if (actionAfterAds) actionAfterAds();
        return false;
    }
    // A null log is allowed: it counts as an empty placement here and as level 0 in the policy
    // below.
    const std::string placement = log ? log->placement : std::string();
    if (IgnoredByRemote(placement)) {
        if (actionAfterAds) actionAfterAds();
        return false;
    }
    // Set before the policy decides, so a request that the policy refuses moves this time too. It
    // is unscaled time, unlike the game time used for the gaps.
    TimeStartInters = static_cast<float>(engine::Time::unscaledTime());
    ZorvanAnalyticTracker::InterstitialLogName = placement;
    AdsInstance* source = IsInterstitialAdsValid(log ? log->level : 0, conditionLevel, isOnFocus);
    if (!source) {
        if (actionAfterAds) {
            UIDebugLog::Log("no ads, invoke action", false, LogType::Service);
            actionAfterAds();
        }
        return false;
    }
    if (!LoadingTransition::Instance) {
        if (auto* found = engine::Engine::Get().FindObjectOfType<LoadingTransition>(true)) found->CheckRegister();
    }
    // These three lines must run before any path that can reach StartCallbackInter. With the flag
    // still true from an earlier show, StartCallbackInter would return at once and this
    // continuation would stay unrun.
    callbackInter = std::move(actionAfterAds);
    waitCallbackInter.Reset();
    waitCallbackInterStarted = false;
    if (LoadingTransition::Instance) {
        StartCoroutine(InterstitialIn(log, isOnFocus, source, loadingIndex));
        return true;
    }
    // The ad gone by show time: nothing was shown, so nothing waits for a close.
    if (!ShowInters(log, isOnFocus, source)) StartCallbackInter();
    return true;
}

// The adapter was chosen before the overlay came in, so its ad can be gone by the time ShowInters
// asks for it. After a successful show the wait is a fallback: with the default of 5 seconds, the
// overlay goes out then unless StartCallbackInter was already called for this show.
engine::Routine AdsManager::InterstitialIn(std::shared_ptr<ZorvanLogShowInterstitial> log, bool isOnFocus,
                                           AdsInstance* source, int loadingIndex) {
    if (LoadingTransition* overlay = LoadingTransition::Instance) {
        auto in = StartCoroutine(overlay->LoadingIn(loadingIndex, false));
        co_await in;
    }
    if (!ShowInters(log, isOnFocus, source)) {
        StartCallbackInter();  // the ad was gone: out at once
        co_return;
    }
    co_await engine::WaitForSeconds(timeOutInter);
    StartCallbackInter();
}

// Can be reached both from outside and from the timeout in InterstitialIn. The first call sets the
// flag and later ones do nothing until ShowInterstitial clears it for the next show.
void AdsManager::StartCallbackInter() {
    if (waitCallbackInterStarted) return;
    waitCallbackInterStarted = true;
    waitCallbackInter = StartCoroutine(CallbackInter());
}

engine::Routine AdsManager::CallbackInter() {
    // Taken out first, so the continuation runs exactly once.
    std::function<void()> action = std::move(callbackInter);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly. With an
    // overlay the action is handed to LoadingOut, otherwise it runs right here.
    callbackInter = nullptr;
    if (LoadingTransition* overlay = LoadingTransition::Instance) {
        auto out = StartCoroutine(overlay->LoadingOut(std::move(action)));
        co_await out;
    } else if (action) {
        action();
    }
}

// Returns the adapter to show, or null at the first rule that fails. Adapter readiness is asked
// last, so the no-ads event below counts just the requests that passed every other rule. The show
// times are read here but written in ShowInters.
AdsInstance* AdsManager::IsInterstitialAdsValid(int level, bool conditionLevel, bool isOnFocus) {
    auto refuse = [](const std::string& why) -> AdsInstance* {
        UIDebugLog::Log("Couldn't start inters Ads :" + why, false, LogType::Ads);
        return nullptr;
    };
    auto flag = [&](const char* name, const std::string& value) { return refuse("'" + std::string(name) + ":" + value); };
    if (!CustomValid()) return nullptr;
    if (IsNoAds()) return refuse(" NoAds=true");
    if (BannerOpened) return flag("BannerOpened", "True");
    if (OpenAdsOrInterstitialOpened) return flag("OpenAdsOrInterstitialOpened", "True");
    if (VideoOpened) return flag("VideoOpened", "True");
    // WaitForShopClosed lowers this by one a second, so a value of 5 keeps interstitials away for
    // about five seconds once that countdown runs.
    if (AppLeaving > 0) return flag("AppLeaving", std::to_string(AppLeaving));
    if (conditionLevel) {
        int threshold = static_cast<int>(RemoteConfigHelper::GetValueInt("start_level_show_interstitial", 0));
        if (isOnFocus) {
            // A non-zero on-focus level replaces the general one, and 0 keeps it. With a general
            // level of 5 and an on-focus level of 3, a player at level 4 gets the on-focus ad but
            // not the in-game one. A level equal to the threshold passes.
            const int onFocus = static_cast<int>(RemoteConfigHelper::GetValueInt("level_start_show_on_focus_ads", 0));
            if (onFocus != 0) threshold = onFocus;
        }
        if (level < threshold)
            return refuse(" Level condition not valid level=" + std::to_string(level) + " < " +
                          std::to_string(threshold) + "(condition)");
    }
    if (!CheckConditionTimeGap(level, isOnFocus)) {
        return refuse(" Time gap invalid " + engine::numbers::FloatToString(GameTime() - _lastTimeShowInters) +
                      " < interstitial_time_gap=" +
                      std::to_string(RemoteConfigHelper::GetValueInt("interstitial_time_gap", 0)) + ")");
    }
    if (AdsInstance* a = GetInterstitialAds()) return a;
    UIDebugLog::Log("Couldn't start inters Ads : No ads ready, total source =" + std::to_string(_adsInstances.size()),
                    false, LogType::Ads);
    const float now = GameTime();
    // Limits the event while requests keep failing. If one is posted at 100 s, a failure at 150 s
    // is silent and one at 161 s posts again, given no interstitial in the last 60 s. Without a
    // connection or any adapter nothing is posted.
    if (Kernel::IsInternetConnection() && !_adsInstances.empty() && now - _lastTimeFailed > kNoFillEventGap &&
        now - _lastTimeShowInters > kNoFillEventGap) {
        CustomZorvanLog::Make("show_interstitial_fail_no_ads", ZorvanParams{})->Post(true);
        _lastTimeFailed = now;
    }
    return nullptr;
}

// Each gap is in seconds of game time, and a negative one acts as 0. A gap is met when exactly
// that much time has passed: with a common gap of 30 and a show at 100, 129 is refused and 130
// goes on to the next check.
bool AdsManager::CheckConditionTimeGap(int level, bool isOnFocus) {
    const float now = GameTime();
    auto gap = [&](const char* table, int def) { return std::max(0, AdsPolicyValues::ByLevel(table, level, def)); };
    const int common = gap("by_level_condition_inter_common_time_gap", 0);
    if (now - _lastTimeShowInters < common) return false;
    const int rw = gap("by_level_condition_inter_rw_time_gap", 0);
    if (now - _lastTimeShowRewardAds < rw) return false;
    // The general gap applies only while both level-based gaps are 0. Setting either of them for a
    // level switches interstitial_time_gap off for that level.
    if (common == 0 && rw == 0) {
        const int g = gap("by_level_condition_interstitial_time_gap", RemoteGap("interstitial_time_gap"));
        if (now - _lastTimeShowInters < g) return false;
    }
    // On-focus and in-game shows have separate clocks, so one kind does not use up the other's gap
    // here. Both kinds still share the checks above.
    if (isOnFocus) {
        const int g = gap("by_level_condition_ads_on_focus_time_gap", RemoteGap("ads_on_focus_time_gap"));
        return now - _lastTimeShowOnFocusInter >= g;
    }
    return now - _lastTimeShowInGameInter >= gap("by_level_condition_ads_ingame_time_gap", 0);
}

// The first ready adapter wins, so the order of _readyAdsInstances is the priority.
// IsInterstitialAdsReady comes through here too, so a plain readiness query also writes these log
// lines.
AdsInstance* AdsManager::GetInterstitialAds() {
    if (_readyAdsInstances.empty()) engine::Debug::LogError("Zorvan no AdsIntance initialized");
    for (AdsInstance* a : _readyAdsInstances) {
        if (a->IsInterstitialReady()) {
            engine::Debug::Log("ads ready:" + a->gameObject()->name() + " (" + a->GetType().fullName + ")");
            return a;
        }
    }
    return nullptr;
}

bool AdsManager::IsIntersShowing() {
    for (AdsInstance* a : _readyAdsInstances)
        if (a->IntersIsShowing()) return true;
    return false;
}

bool AdsManager::ShowInters(std::shared_ptr<ZorvanLogShowInterstitial> log, bool isOnFocus, AdsInstance* source) {
    // The adapter is asked before anything is recorded, so a failed show starts no time gap and
    // leaves the counter alone.
    if (!source || !source->ShowInterstitial(isOnFocus)) {
        UIDebugLog::Log("ShowInterstitial: the ad was gone at show time", false, LogType::Ads);
        return false;
    }
    const float now = GameTime();
    _lastTimeShowInters = now;
    (isOnFocus ? _lastTimeShowOnFocusInter : _lastTimeShowInGameInter) = now;
    PostScreenView(ToString(ParameterValue::IntersAds));
    onInterstitialShow.Invoke(true);
    if (log) log->Post();
    Kernel::LogAppFlyer(EventNameEnumForAf::af_ad_view,
                        {LogParameter(ParameterEnum::af_adrev_ad_type, "show_interstitial")});
    Kernel::LogAppFlyer(EventNameEnumForAf::show_interstitial);
    UIDebugLog::Log("ShowInterstitial invoked", false, LogType::Ads);
    // A damaged or negative stored count restarts from 0: a stored -3 becomes 1 after this show.
    showInterCount.SetValue(std::max(0, ReadIntPref(showInterCount.Key(), 0)) + 1);
    return true;
}

// With a remote value of 3, the one-time form is true only while the count is exactly 3, and the
// other form from 3 upwards. Nothing is recorded here, so the one-time answer stays true until the
// next interstitial raises the count. The defaults differ: 1 for the one-time form, 0 for the
// other.
bool AdsManager::CanShowPopupNoAds(bool onetime) {
    if (IsNoAds()) return false;
    const int count = ReadIntPref(showInterCount.Key(), 0);
    if (onetime) return count == RemoteConfigHelper::GetValueInt("show_interstitial_first_no_ads", 1);
    return count >= RemoteConfigHelper::GetValueInt("show_interstitial_first_no_ads", 0);
}

// Restarts the common and general interstitial gaps without a show. The on-focus and in-game
// clocks keep their values.
void AdsManager::FakeLastTimeShowBanner() { _lastTimeShowInters = GameTime(); }

// Until the three seconds are over, the flag still makes IsInterstitialAdsValid refuse.
engine::Routine AdsManager::WaitForInterstitialOpenedFalse() {
    co_await engine::WaitForSeconds(3.0);
    OpenAdsOrInterstitialOpened = false;
}

}  // namespace ZorvanSdk
