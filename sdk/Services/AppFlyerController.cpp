#include "sdk/Services/AppFlyerController.h"

#include "platform/engine/Prefs.h"
#include "platform/services/Analytics.h"
#include "sdk/SdkExtensions.h"

namespace ZorvanSdk {

std::string AppFlyerController::CustomerUserId() {
    if (!engine::PlayerPrefs::HasKey("CustomerUserId"))
        engine::PlayerPrefs::SetString("CustomerUserId", ZorvanVesk::Util::generateZorvanVeskUserID());
    return engine::PlayerPrefs::GetString("CustomerUserId", "");
}

void AppFlyerController::SetCustomerUserId(const std::string& id) { engine::PlayerPrefs::SetString("CustomerUserId", id); }

void AppFlyerController::SendEvent(const std::string& eventName, const services::AttributionValues& eventValues) {
    std::vector<services::AnalyticsParam> params;
    params.reserve(eventValues.size());
    for (const auto& [k, v] : eventValues) params.push_back({k, v});
    services::Analytics::Sink().LogEvent("appsflyer", eventName, std::move(params));
}

}  // namespace ZorvanSdk
