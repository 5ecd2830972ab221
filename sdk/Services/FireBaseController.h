#pragma once
// The Firebase service, so far as the kernel and the remote reads need it: the
// remote-configuration component it owns, its ready flags and its guarded call API.
// Its start-up (dependency check, analytics, first fetch, ids, messaging) is not
// here yet: Register stands in for the dependency check, which passes one frame
// later; until then every guarded call is dropped with its console error.
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "sdk/BaseService.h"
#include "sdk/Services/SharedRemoteConfigController.h"
#include "sdk/tracking_module/AnalyticsNames.h"
#include "sdk/tracking_module/LogParameter.h"

namespace ZorvanSdk {

class FireBaseController : public BaseService {
    ENGINE_TYPE_TAG(FireBaseController, BaseService, "ZorvanSdk.FireBaseController")
public:
    engine::WeakRef<RemoteConfigController> remoteConfigController;

    // Null (empty) until the installations client answers.
    std::string FirebaseInstanceId;
    std::string AnalyticsInstanceId;

    // The dependency check passed: guards the call API.
    static inline bool DependencyStatusAvailable = false;
    // A remote-configuration fetch has succeeded in this process.
    static inline bool FireBaseRemoteReady = false;

    void Register() override;
    // The replay of the events queued before analytics started: every 5 s of scaled
    // time, at most 5 tries.
    engine::Routine WaitToLog();

    // Guarded call API: dropped with "Firebase Not ready to log event" + the game
    // time while the dependency check has not passed.
    void LogEvent(const std::string& eventName);
    void LogEvent(EventNameEnum eventName);
    void LogEventName(const std::string& eventName);
    void LogEvent(const std::string& eventName, const std::string& paramName, const std::string& paramValue);
    void LogEvent(const std::string& eventName, const LogParameter& parameter);  // dropped silently
    void LogEvent(EventNameEnum eventName, const std::vector<LogParameter>& parameters);
    void LogEvent(const std::string& eventName, const std::vector<LogParameter>& parameters);
    void SetUserProperty(const std::string& property, const std::string& value);

    static void ResetStatics() { DependencyStatusAvailable = FireBaseRemoteReady = false; }

private:
    engine::Routine StandInDependencyCheck();
    static bool Guard(bool blankBeforeTime);
    static void Send(const std::string& name, const std::vector<LogParameter>& parameters);
};

}  // namespace ZorvanSdk
