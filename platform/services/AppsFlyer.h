#pragma once
// Local stand-in of the AppsFlyer attribution client. Every call is recorded (client
// "appsflyer"); in-app events go to the analytics records. After start, on a later
// frame, the configured conversion data (or failure text) goes to the listener.
// The developer key and the app id are recorded only as given or not.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/AnalyticsRecorder.h"
#include "platform/services/ServiceSettings.h"

namespace services {

// Conversion-data listener of the client.
class IAppsFlyerConversionData {
public:
    virtual ~IAppsFlyerConversionData() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

// Text values in insertion order, one per key.
using AppsFlyerValues = AttributionValues;

class AppsFlyer {
public:
    static void setCustomerUserId(const std::string& id);
    static void setIsDebug(bool debug);
    // life: the listener's life token; a listener that is gone hears nothing.
    static void initSDK(const std::string& devKey, const std::string& appId, IAppsFlyerConversionData* listener,
                        std::weak_ptr<void> life);
    static void setConsentData(const AttributionConsent& consent);
    static void startSDK();
    static void stopSDK(bool isSDKStopped);
    static void sendEvent(const std::string& eventName, const AppsFlyerValues& eventValues);
    // mediationNetwork: 1, 2 or 3 as the client numbers them. Recorded as the event "ad_revenue".
    static void logAdRevenue(const std::string& monetizationNetwork, int mediationNetwork, const std::string& currency,
                             double revenue, const AppsFlyerValues& additionalParameters);
    // The client's own device id, made once and kept in the stand-in's file.
    static std::string getAppsFlyerId();
    static void AFLog(const std::string& tag, const std::string& text);
    static void attributeAndOpenStore(const std::string& appId, const std::string& campaign,
                                      const AppsFlyerValues& parameters);
    static void recordCrossPromoteImpression(const std::string& appId, const std::string& campaign,
                                             const AppsFlyerValues& parameters);

    // ---- what the stand-in was given ----
    static bool started();
    static std::optional<AttributionConsent> consent();
    static bool devKeyGiven();
    static const std::string& appId();
    static const std::string& customerUserId();
    // The next starts deliver these, one per start (both absent: nothing); then the
    // settings' data or failure.
    static void ScriptConversion(std::optional<std::string> data, std::optional<std::string> failure = std::nullopt);
    static void Reset();
};

}  // namespace services
