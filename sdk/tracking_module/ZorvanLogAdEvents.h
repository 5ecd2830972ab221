#pragma once
// The event catalogue of ads, consent and level packs, and the attribution-only
// purchase event.
#include <cstdint>
#include <optional>
#include <string>

#include "sdk/tracking_module/AdDurationTracker.h"
#include "sdk/tracking_module/ZorvanLogLevel.h"

namespace ZorvanSdk {

// Counts the interstitial for the kit's milestone at its first post.
class ZorvanLogShowInterstitial : public ZorvanLogBasicMode {  // show_interstitial
    ZORVAN_LOG_MAKE(ZorvanLogShowInterstitial)
public:
    std::string placement, location, screen;
    std::string EventName() const override;
    ZorvanParams GetParameters() override;
    void Post(bool logAf = false, int debugLog = 0) override;

protected:
    ZorvanLogShowInterstitial() = default;
};

// Raises "ZORVAN_RWD_COUNT" and sets the user property rwd_count when sent.
class ZorvanLogVideoRewarded : public ZorvanLogBasicMode {  // video_rewarded
    ZORVAN_LOG_MAKE(ZorvanLogVideoRewarded)
public:
    std::string placement, item_type, item_id, location, screen;
    std::string EventName() const override;
    ZorvanParams GetParameters() override;

protected:
    ZorvanLogVideoRewarded() = default;
};

class ZorvanPaidAdClick : public ZorvanLogBasicMode {  // paid_ad_click
    ZORVAN_LOG_MAKE(ZorvanPaidAdClick)
public:
    AdTypeLog ad_format = AdTypeLog::undefined;
    std::string ad_placement, fb_instance_id;
    std::string EventName() const override;
    ZorvanParams GetParameters() override;

protected:
    ZorvanPaidAdClick() = default;
};

// "time_since_start": real seconds since start x 1000, in the device's number format.
class ZorvanLogATT : public BaseZorvanAnalyticLog {  // att_status
    ZORVAN_LOG_MAKE(ZorvanLogATT)
public:
    std::string status;
    int64_t timeSinceStart = 0;  // not sent
    std::string EventName() const override;
    ZorvanParams GetParameters() override;

protected:
    ZorvanLogATT() = default;
};

class ZorvanLogGDPR : public BaseZorvanAnalyticLog {  // gdpr_status
    ZORVAN_LOG_MAKE(ZorvanLogGDPR)
public:
    std::string status;
    std::string EventName() const override;
    ZorvanParams GetParameters() override;

protected:
    ZorvanLogGDPR() = default;
};

class ZorvanLogDownloadLevelData : public BaseZorvanAnalyticLog {  // download_level_data
    ZORVAN_LOG_MAKE(ZorvanLogDownloadLevelData)
public:
    std::string phase, map_id;
    std::string EventName() const override;
    ZorvanParams GetParameters() override;

protected:
    ZorvanLogDownloadLevelData() = default;
};

// Posted only while the remote bool log_ads_state is true; otherwise dropped, not queued.
class ZorvanLogAdsState : public BaseZorvanAnalyticLog {  // ads_state
    ZORVAN_LOG_MAKE(ZorvanLogAdsState)
public:
    std::string adsState, adsType;
    std::string EventName() const override;
    ZorvanParams GetParameters() override;
    void Post(bool logAf = false, int debugLog = 0) override;

protected:
    ZorvanLogAdsState() = default;
    ZorvanLogAdsState(std::string adsType, std::string adsState)
        : adsState(std::move(adsState)), adsType(std::move(adsType)) {}
};

class ZorvanLogAdDuration : public BaseZorvanAnalyticLog {  // ad_duration
    ZORVAN_LOG_MAKE(ZorvanLogAdDuration)
public:
    std::string format, adSource, adValue;
    int adDuration = 0;
    int adClickCount = 0;
    std::optional<int> adClick, adBounceback;
    std::string medationPlatform;  // the wire name is spelled so
    std::string EventName() const override;
    ZorvanParams GetParameters() override;

protected:
    ZorvanLogAdDuration() = default;
    ZorvanLogAdDuration(std::string mediation, std::string format, std::string adSource, std::string adValue,
                        const AdDurationTracker::AdMetrics& metrics);
};

class ZorvanLogInAppPurchaseAppflyer : public BaseZorvanAnalyticLogAppflyer {  // af_purchase
public:
    ZorvanLogInAppPurchaseAppflyer() = default;
    double af_revenue = 0;
    int af_quantity = 1;
    std::string af_content_type, af_content_id, af_order_id, af_receipt_id, af_currency;
    std::string EventName() const override;
    services::AttributionValues GetParameters() override;
};

}  // namespace ZorvanSdk
