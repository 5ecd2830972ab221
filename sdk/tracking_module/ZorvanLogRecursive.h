#pragma once
// The kit's once-per-installation milestones (classic_start_level_0010,
// show_interstitial_times_0004, paid_ad_impression_000001). Which numbers count is a
// remote list; what was sent is kept in preferences, shared by all modes.
namespace ZorvanSdk {

class ZorvanLogLevelStart;
class ZorvanLogShowInterstitial;
struct FireBaseDefaultSetting;

class ZorvanLogRecursive {
public:
    static void Log(const ZorvanLogLevelStart& levelStart);
    static void Log(const ZorvanLogShowInterstitial& interstitialLog);
    static void LogPaidAd();

    // Calls seen, so the callers' once-per-event rule can be checked.
    static inline int levelStartCalls = 0;
    static inline int interstitialCalls = 0;
    static void ResetStatics() { levelStartCalls = interstitialCalls = 0; }

private:
    static const FireBaseDefaultSetting& Setting();
};

}  // namespace ZorvanSdk
