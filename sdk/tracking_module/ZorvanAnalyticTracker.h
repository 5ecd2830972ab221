#pragma once
// Process-wide analytics state: whether the analytics back end has started, the
// placements of the full-screen ads being shown, the player's lifetime ad value, and
// the logging of every paid ad impression.
#include <string>

#include "sdk/tracking_module/AnalyticsNames.h"

namespace ZorvanSdk {

class ZorvanAnalyticTracker {
public:
    // Set by the Firebase service when analytics starts; never cleared in a process.
    static inline bool FirebaseReady = false;
    // Written by the ad service; passed as placement with the ads' revenue.
    static inline std::string RewardedLogPlacement;
    static inline std::string InterstitialLogName;

    // Preference float "zv_ltv_iaa", 0 when absent.
    static float zv_ltv_iaa();
    // Stores the new sum; the user property follows once the value has moved more than
    // 0.0001 since it was last sent, so many tiny revenues still add up.
    static void Set_zv_ltv_iaa(float value);

    // A paid impression: the two Firebase events, the attribution ad revenue, then the
    // lifetime value. A revenue that is negative or not finite is logged and dropped.
    static void LogRevenue(AdsPlatform platform, const std::string& adapter, double revenue,
                           const std::string& precision, AdTypeLog adType, const std::string& fb_instance_id,
                           const std::string& placement, const std::string& currencyCode = "USD");
    // Nothing before analytics has started (not queued).
    static void LogFirebaseRevenue(AdsPlatform platform, const std::string& adapter, double revenue,
                                   const std::string& precision, const std::string& adType,
                                   const std::string& fb_instance_id, const std::string& placement,
                                   const std::string& currencyCode);
    static void LogAppsFlyerAdRevenue(AdsPlatform platform, const std::string& adapter, double revenue,
                                      const std::string& adType, const std::string& fb_instance_id,
                                      const std::string& placement, const std::string& currencyCode);
    // The attribution client's mediation network number (ApplovinMax 3, GoogleAdMob 1,
    // IronSource 2); -1 with an error line for any other value.
    static int GetNetworkType(AdsPlatform platform);

    static void ResetStatics();
};

}  // namespace ZorvanSdk
