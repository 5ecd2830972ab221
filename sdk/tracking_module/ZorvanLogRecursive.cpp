/*
 * Turns level starts, interstitial shows and paid ads into milestone events. A level start is
 * matched by its own number, the two ad kinds by a saved counter that goes up with each call. The
 * number is looked up in a list from Setting() and in the stored list of numbers already sent. A
 * hit is stored first and then posted through PostMilestone.
 */
#include "sdk/tracking_module/ZorvanLogRecursive.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine/Prefs.h"
#include "sdk/Kernel.h"
#include "sdk/PlayerPrefEntries.h"
#include "sdk/Remote/DefaultRemoteDatabase.h"
#include "sdk/Services/FireBaseController.h"
#include "sdk/tracking_module/BaseZorvanAnalyticLog.h"
#include "sdk/tracking_module/TrackingPrefs.h"
#include "sdk/tracking_module/ZorvanLogLevel.h"

namespace ZorvanSdk {

namespace {

// The width is a minimum: 10 with 4 digits gives "0010", while 12345 stays "12345".
std::string Padded(int value, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*d", digits, value);
    return buf;
}

void PostMilestone(const std::string& name) { CustomZorvanLog::Make(name, ZorvanParams{})->Post(true); }

// Raises the counter and, when the new count is listed and not yet sent, sends it once.
void CountedMilestone(const std::vector<int>& list, const char* loggedKey, const char* countKey, const char* format,
                      int digits) {
    // An unreadable counter reads 0 (and is logged by the read).
    const int count = TrackingPrefs::GetInt(countKey, 0) + 1;
    // Saved before the list is read, so unlisted counts move it on too. The match below is on
    // equality, so a number that joins the list after the counter has passed it is missed.
    engine::PlayerPrefs::SetInt(countKey, count);
    PlayerPrefListInt logged(loggedKey, {});
    for (int entry : list) {
        if (entry != count || logged.Contains(count)) continue;
        logged.Add(count);
        PostMilestone(format + Padded(count, digits));
        return;
    }
}

}  // namespace

// Falls back to the built-in defaults when the controller, its remote part or the setting is
// missing, so callers need no null check.
const FireBaseDefaultSetting& ZorvanLogRecursive::Setting() {
    if (FireBaseController* fb = Kernel::Resolve<FireBaseController>())
        if (RemoteConfigController* remote = fb->remoteConfigController.get())
            if (const FireBaseDefaultSetting* s = remote->setting()) return *s;
    static const FireBaseDefaultSetting builtIn;
    return builtIn;
}

void ZorvanLogRecursive::Log(const ZorvanLogLevelStart& levelStart) {
    ++levelStartCalls;
    PlayerPrefListInt logged("start_level_logged", {});
    for (int entry : Setting().LogLevelStart()) {
        if (entry != levelStart.level || logged.Contains(entry)) continue;
        logged.Add(entry);
        PostMilestone(levelStart.mode + "_start_level_" + Padded(entry, 4));
        return;
    }
}

void ZorvanLogRecursive::Log(const ZorvanLogShowInterstitial&) {
    ++interstitialCalls;
    CountedMilestone(Setting().LogInterstitialAdsStart(), "start_interstitial_logged", "count_interstitial_showed",
                     "show_interstitial_times_", 4);
}

void ZorvanLogRecursive::LogPaidAd() {
    CountedMilestone(Setting().LogPaidAd(), "start_paid_ad_logged", "count_paid_ad_showed", "paid_ad_impression_", 6);
}

}  // namespace ZorvanSdk
