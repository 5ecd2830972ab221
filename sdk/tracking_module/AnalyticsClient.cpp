#include "sdk/tracking_module/AnalyticsClient.h"

#include "platform/services/Analytics.h"

namespace ZorvanSdk::FirebaseAnalyticsClient {

void LogEvent(const std::string& name, std::vector<services::AnalyticsParam> params) {
    services::Analytics::Sink().LogEvent("firebase", name, std::move(params));
}

void SetUserProperty(const std::string& name, const std::string& value) {
    services::Analytics::Sink().SetUserProperty("firebase", name, value);
}

}  // namespace ZorvanSdk::FirebaseAnalyticsClient
