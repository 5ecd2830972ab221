#pragma once
// The analytics back end as the event classes reach it: straight to the client. The
// event queue is their readiness guard; the Firebase service's guarded call API is
// for its own direct calls.
#include <string>
#include <vector>

#include "platform/services/AnalyticsRecorder.h"

namespace ZorvanSdk::FirebaseAnalyticsClient {

void LogEvent(const std::string& name, std::vector<services::AnalyticsParam> params);
void SetUserProperty(const std::string& name, const std::string& value);

}  // namespace ZorvanSdk::FirebaseAnalyticsClient
