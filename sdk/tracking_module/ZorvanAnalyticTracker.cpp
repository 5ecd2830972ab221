/*
 * Reports the revenue of a paid ad impression to Firebase and AppsFlyer and adds it to a lifetime
 * sum kept in preferences. LogRevenue is the entry point: it rejects bad amounts, turns the ad
 * type into text once for both services, then updates the sum through Set_zv_ltv_iaa. The Firebase
 * step depends on FirebaseReady and the AppsFlyer step on a known platform, but the sum grows even
 * when either is skipped. The sum outlives the process, while the value last sent as a user
 * property is remembered only within it.
 */
#include "sdk/tracking_module/ZorvanAnalyticTracker.h"

#include <cmath>
#include <optional>

#include "platform/engine/Log.h"
#include "platform/engine/Numbers.h"
#include "platform/engine/Prefs.h"
#include "platform/services/AppsFlyer.h"
#include "platform/services/Firebase.h"
#include "sdk/Kernel.h"
#include "sdk/Services/FireBaseController.h"
#include "sdk/Services/UIDebugLog.h"
#include "sdk/tracking_module/TrackingPrefs.h"
#include "sdk/tracking_module/ZorvanTrackingHelper.h"

namespace ZorvanSdk {

namespace {

constexpr float kUserPropertyStep = 0.0001f;

// The lifetime value last sent as the user property in this process.
std::optional<float>& LastSentLtv() {
    // Empty means that no sum has been set yet in this process, which is different from a sent
    // value of 0.
    static std::optional<float> sent;
    return sent;
}

}  // namespace

// Puts the in-memory state back to its starting values. The stored sum is untouched, so the next
// Set_zv_ltv_iaa takes it as the new baseline.
void ZorvanAnalyticTracker::ResetStatics() {
    FirebaseReady = false;
    RewardedLogPlacement.clear();
    InterstitialLogName.clear();
    LastSentLtv().reset();
}

float ZorvanAnalyticTracker::zv_ltv_iaa() { return TrackingPrefs::GetFloat("zv_ltv_iaa", 0.0f); }

void ZorvanAnalyticTracker::Set_zv_ltv_iaa(float value) {
    const float stored = zv_ltv_iaa();
    std::optional<float>& sent = LastSentLtv();
    // The first call takes the stored sum as already sent. It has to be read before SetFloat below
    // overwrites it, or the difference would be zero.
    if (!sent) sent = stored;
    // Compares with the last sent value, not the last stored one. From 0.5, three revenues of
    // 0.00004 give differences of 0.00004, 0.00008 and 0.00012, so only the third sends the
    // property.
    if (std::fabs(*sent - value) > kUserPropertyStep) {
        if (FireBaseController* fb = Kernel::Resolve<FireBaseController>())
            fb->SetUserProperty("zv_ltv_iaa", engine::numbers::FloatToString(value));
        sent = value;
    }
    // Always stored: a revenue below the step must still count toward the sum.
    engine::PlayerPrefs::SetFloat("zv_ltv_iaa", value);
}

void ZorvanAnalyticTracker::LogRevenue(AdsPlatform platform, const std::string& adapter, double revenue,
                                       const std::string& precision, AdTypeLog adType,
                                       const std::string& fb_instance_id, const std::string& placement,
                                       const std::string& currencyCode) {
    // Zero passes. NaN needs the isfinite test because NaN < 0 is false; once in the sum it would
    // be refused by TrackingPrefs::GetFloat, and the next read would start again from 0.
    if (!std::isfinite(revenue) || revenue < 0) {
        engine::Debug::LogError("ad revenue: " + engine::numbers::FloatToString(revenue) + " from " + adapter +
                                " is not a valid amount; dropped");
        return;
    }
    const std::string type = ToString(adType);
    LogFirebaseRevenue(platform, adapter, revenue, precision, type, fb_instance_id, placement, currencyCode);
    LogAppsFlyerAdRevenue(platform, adapter, revenue, type, fb_instance_id, placement, currencyCode);
    Set_zv_ltv_iaa(zv_ltv_iaa() + static_cast<float>(revenue));
}

void ZorvanAnalyticTracker::LogFirebaseRevenue(AdsPlatform platform, const std::string& adapter, double revenue,
                                               const std::string& precision, const std::string& adType,
                                               const std::string& fb_instance_id, const std::string& placement,
                                               const std::string& currencyCode) {
    if (!FirebaseReady) return;
    // Both events share this one list. A revenue of 0.0123 gives valuemicros of about 12300,
    // computed in double, while "value" is first rounded to float precision.
    const std::vector<services::AnalyticsParam> params = {
        {"valuemicros", revenue * 1000000.0},
        {"value", static_cast<double>(static_cast<float>(revenue))},
        {"currency", currencyCode},
        {"precision", precision},
        {"ad_format", adType},
        {"fb_instance_id", fb_instance_id},
        {"ad_placement", placement},
        {"ad_source", ZorvanTrackingHelper::GetNetworkName(adapter, platform)},
        {"ad_platform", std::string(ToString(platform))},
    };
    services::FirebaseAnalytics::LogEvent("paid_ad_impression", params);
    services::FirebaseAnalytics::LogEvent("ad_impression", params);
}

void ZorvanAnalyticTracker::LogAppsFlyerAdRevenue(AdsPlatform platform, const std::string& adapter, double revenue,
                                                  const std::string& adType, const std::string& /*fb_instance_id*/,
                                                  const std::string& placement, const std::string& currencyCode) {
    services::AppsFlyerValues extra;
    // One call stands for one impression, hence the fixed quantity. The ad type and the placement
    // each fill two keys below.
    extra.emplace("af_quantity", "1");
    extra.emplace("ad_type", adType);
    extra.emplace("ad_unit", adType);
    extra.emplace("placement", placement);
    extra.emplace("segment", placement);
    UIDebugLog::Log("quabe logAdRevenue adapter:" + adapter + ",platform:" + ToString(platform) + ",revenue" +
                        engine::numbers::FloatToString(revenue),
                    false, LogType::Service);
    // An unknown platform ends here with nothing sent to AppsFlyer, though the debug line above
    // has already been written.
    const int mediation = GetNetworkType(platform);
    if (mediation < 0) return;
    services::AppsFlyer::logAdRevenue(ZorvanTrackingHelper::GetNetworkName(adapter, platform), mediation, currencyCode,
                                      revenue, extra);
}

int ZorvanAnalyticTracker::GetNetworkType(AdsPlatform platform) {
    // Without a default label, compilers that warn about unhandled enumerators can point here when
    // a platform is added.
    switch (platform) {
        case AdsPlatform::applovinmax: return 3;
        case AdsPlatform::googleadmob: return 1;
        case AdsPlatform::ironsource: return 2;
    }
    engine::Debug::LogError("GetNetworkType: platform " + std::to_string(static_cast<int>(platform)) +
                            " is out of range");
    return -1;
}

}  // namespace ZorvanSdk
