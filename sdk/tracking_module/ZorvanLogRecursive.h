#pragma once
// The kit's once-per-installation milestones (classic_start_level_0010,
// show_interstitial_times_0004, ...). They come with the ad work; until then each
// call is only counted, so the callers' once-per-event rule can be seen.
namespace ZorvanSdk {

class ZorvanLogLevelStart;
class ZorvanLogShowInterstitial;

class ZorvanLogRecursive {
public:
    static void Log(const ZorvanLogLevelStart& levelStart);
    static void Log(const ZorvanLogShowInterstitial& interstitialLog);
    static void LogPaidAd();

    static inline int levelStartCalls = 0;
    static inline int interstitialCalls = 0;
    static void ResetStatics() { levelStartCalls = interstitialCalls = 0; }
};

}  // namespace ZorvanSdk
