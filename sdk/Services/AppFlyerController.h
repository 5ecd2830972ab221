#pragma once
// The attribution service, so far as the kernel needs it: the customer user id,
// the attribution client's device id and in-app events. The client itself is not
// here yet: events go to the recording analytics sink as client "appsflyer".
#include <string>

#include "platform/services/AnalyticsRecorder.h"
#include "sdk/BaseService.h"

namespace ZorvanSdk {

class AppFlyerController : public BaseService {
    ENGINE_TYPE_TAG(AppFlyerController, BaseService, "ZorvanSdk.AppFlyerController")
public:
    // Preference "CustomerUserId", made once per installation on first read.
    static std::string CustomerUserId();
    static void SetCustomerUserId(const std::string& id);
    // The attribution client's own device id; empty until the client exists.
    static std::string GetUserId() { return {}; }

    // An in-app event; the values keep their insertion order.
    static void SendEvent(const std::string& eventName, const services::AttributionValues& eventValues);
    static void SendEvent(const std::string& eventName) { SendEvent(eventName, {}); }
};

}  // namespace ZorvanSdk
