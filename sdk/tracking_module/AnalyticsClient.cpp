#include "sdk/tracking_module/AnalyticsClient.h"

#include "platform/services/Firebase.h"

namespace ZorvanSdk::FirebaseAnalyticsClient {

void LogEvent(const std::string& name, std::vector<services::AnalyticsParam> params) {
    services::FirebaseAnalytics::LogEvent(name, params);
}

void SetUserProperty(const std::string& name, const std::string& value) {
    services::FirebaseAnalytics::SetUserProperty(name, value);
}

}  // namespace ZorvanSdk::FirebaseAnalyticsClient
