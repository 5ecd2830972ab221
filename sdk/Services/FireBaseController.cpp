#include "sdk/Services/FireBaseController.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/Analytics.h"
#include "sdk/QuabeSerializationExtensions.h"
#include "sdk/tracking_module/ZorvanAnalyticTracker.h"
#include "sdk/tracking_module/ZorvanTrackingHelper.h"

namespace ZorvanSdk {

namespace {
constexpr const char* kClient = "firebase";

std::string GameTime() {
    return QuabeSerializationExtensions::FloatText(engine::Engine::Current() ? static_cast<float>(engine::Time::time()) : 0.0f);
}
}  // namespace

void FireBaseController::Register() {
    SetInitialized(true);
    StartCoroutine("StandInDependencyCheck", StandInDependencyCheck());
}

// Until the Firebase client exists its dependency check passes one frame later and
// analytics starts at once.
engine::Routine FireBaseController::StandInDependencyCheck() {
    co_await engine::NextFrame{};
    DependencyStatusAvailable = true;
    ZorvanAnalyticTracker::FirebaseReady = true;
    StartCoroutine("WaitToLog", WaitToLog());
}

engine::Routine FireBaseController::WaitToLog() {
    for (int attempt = 0; attempt < ZorvanTrackingHelper::kReplayTries; ++attempt) {
        co_await engine::WaitForSeconds(ZorvanTrackingHelper::kReplayGap);
        if (ZorvanTrackingHelper::TryToPostQueues()) co_return;
    }
}

bool FireBaseController::Guard(bool blankBeforeTime) {
    if (DependencyStatusAvailable) return true;
    engine::Debug::LogError(std::string(blankBeforeTime ? "Firebase Not ready to log event " : "Firebase Not ready to log event") +
                            GameTime());
    return false;
}

void FireBaseController::Send(const std::string& name, const std::vector<LogParameter>& parameters) {
    std::vector<services::AnalyticsParam> params;
    for (const auto& p : parameters) params.push_back(p.Param());
    services::Analytics::Sink().LogEvent(kClient, name, params);
}

void FireBaseController::LogEvent(const std::string& eventName) {
    if (!Guard(true)) return;
    LogEventName(eventName);
}

void FireBaseController::LogEvent(EventNameEnum eventName) { LogEvent(std::string(ToString(eventName))); }

void FireBaseController::LogEventName(const std::string& eventName) {
    if (!Guard(false)) return;
    services::Analytics::Sink().LogEvent(kClient, eventName, {});
}

void FireBaseController::LogEvent(const std::string& eventName, const std::string& paramName,
                                  const std::string& paramValue) {
    if (!Guard(true)) return;
    services::Analytics::Sink().LogEvent(kClient, eventName, {{paramName, paramValue}});
}

void FireBaseController::LogEvent(const std::string& eventName, const LogParameter& parameter) {
    if (!DependencyStatusAvailable) return;
    Send(eventName, {parameter});
}

void FireBaseController::LogEvent(EventNameEnum eventName, const std::vector<LogParameter>& parameters) {
    if (!Guard(false)) return;
    Send(ToString(eventName), parameters);
}

void FireBaseController::LogEvent(const std::string& eventName, const std::vector<LogParameter>& parameters) {
    if (!Guard(false)) return;
    Send(eventName, parameters);
}

void FireBaseController::SetUserProperty(const std::string& property, const std::string& value) {
    if (!Guard(false)) return;
    services::Analytics::Sink().SetUserProperty(kClient, property, value);
}

}  // namespace ZorvanSdk
