#pragma once
// The Firebase service. Register runs the dependency check; only when it reports the
// dependencies available does the service enable analytics, mark the analytics back
// end ready, send the launch events, push the remote-configuration defaults and
// start the first fetch, read the installations and analytics ids and listen for
// push messages. Its guarded call API drops every call with a console error until
// the check has passed. On a first launch with a network it can hold the kernel's
// readiness until remote configuration arrives (at most timeWait seconds).
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/services/Firebase.h"
#include "platform/services/Task.h"
#include "sdk/BaseService.h"
#include "sdk/PlayerPrefEntries.h"
#include "sdk/Services/SharedRemoteConfigController.h"
#include "sdk/tracking_module/AnalyticsNames.h"
#include "sdk/tracking_module/LogParameter.h"

namespace ZorvanSdk {

// The game's optional filter of ad parameters: as supplied it hands every parameter
// on unchanged and in order; a game derives from it to add, drop or rewrite them.
class CustomGetTrackingScript {
public:
    virtual ~CustomGetTrackingScript() = default;
    virtual std::vector<LogParameter> GetAdmobLog(int /*step*/, const std::vector<LogParameter>& input,
                                                  AdTypeLog /*adType*/) {
        return input;
    }
};

// Once-only event names, each also the preference flag that marks it sent.
enum class FireBaseDefaultEvent { my_first_open = 0, my_first_game_play = 1, my_first_action = 2, my_first_game_win = 3 };
const char* ToString(FireBaseDefaultEvent e);

class FireBaseController : public BaseService {
    ENGINE_TYPE_TAG(FireBaseController, BaseService, "ZorvanSdk.FireBaseController")
public:
    // ---- scene data and state ----
    CustomGetTrackingScript* customTrackingScript = nullptr;
    bool waitFirstTime = false;
    float timeWait = 4;  // seconds of scaled time
    PlayerPrefInt firstTime{"first_time_check_remote"};
    bool logCtr = true;
    // Empty until the clients answer.
    std::string FirebaseInstanceId;
    std::string AnalyticsInstanceId;
    static inline services::DependencyStatus dependencyStatus = services::DependencyStatus::UnavailableOther;
    engine::WeakRef<RemoteConfigController> remoteConfigController;
    // A remote-configuration fetch has succeeded in this process.
    static inline bool FireBaseRemoteReady = false;
    // The dependency check passed: guards the call API.
    static inline bool DependencyStatusAvailable = false;
    PlayerPrefInt disableNoti{"disableNoti"};
    std::string DefaultTopic = "game";

    // The level and mode last sent with the analytics level user property.
    static int UserPropertyLevel();
    static std::string UserPropertyMode();
    static services::FirebaseApp::AppOptions App();
    // The remote-configuration component's Ready event, or null.
    BooleanAction* RemoteConfigReady();

    // ---- start-up ----
    void ForceInit() override;
    void Register() override;
    // Extra remote-configuration defaults of a deriving game; none here.
    virtual std::optional<RemoteConfigController::DefaultMap> defaultConfig() const { return std::nullopt; }
    // Runs one frame after remote configuration became ready; empty here.
    virtual void OnRemoteFetched() {}
    virtual void InitializeFirebase();
    void GetIdAsync();
    void GetAnalyticsInstanceIdAsync();
    // Writes how the task ended; true when it completed.
    template <typename T>
    static bool LogTaskCompletion(const services::Task<T>& task, const std::string& operation);
    // The replay of the events queued before analytics started: every 5 s of scaled
    // time, at most 5 tries.
    engine::Routine WaitToLog();

    // ---- guarded call API: dropped with "Firebase Not ready to log event" + the game
    // time until the dependency check has passed ----
    void LogEvent(const std::string& eventName);
    void LogEvent(EventNameEnum eventName);
    void LogEventName(const std::string& eventName);
    void LogEvent(const std::string& eventName, const std::string& paramName, const std::string& paramValue);
    void LogEvent(const std::string& eventName, const char* paramName, const char* paramValue) {
        LogEvent(eventName, std::string(paramName), std::string(paramValue));
    }
    void LogEvent(const std::string& eventName, const std::vector<services::AnalyticsParam>& parameters);
    void LogEvent(const std::string& eventName, const services::AnalyticsParam& parameter);
    void LogEvent(const std::string& eventName, const std::string& paramName, int value);
    void LogEvent(const std::string& eventName, const std::string& paramName, float value);
    void LogEvent(const std::string& eventName, const LogParameter& parameter);  // dropped silently
    void LogEvent(EventNameEnum eventName, const std::vector<LogParameter>& parameters);
    void LogEvent(const std::string& eventName, const std::vector<LogParameter>& parameters);
    void SetUserProperty(const std::string& property, const std::string& value);
    void SetScreenView(const std::string& screenName, const std::string& screenClass);
    // Stores the level and mode (always), then sends the user property "level".
    void SetUserLevel(int level, const std::string& mode);
    void EventEarnVirtualCurrency(const std::string& currency, int amount, const std::string& placement);
    void EventSpendVirtualCurrency(const std::string& itemName, int amount, const std::string& currency,
                                   const std::string& placement);
    void EventLevelUp(const std::string& character, int level);
    // The ad-revenue events, with the installations id and a placement by ad type
    // (the interstitial's for "interstitial" and "app_open", "banner", the rewarded
    // video's for "rewarded", else empty).
    void LogFirebaseRevenue(AdsPlatform platform, const std::string& adNetwork, double revenue,
                            const std::string& precision, const std::string& adType, const std::string& currencyCode);
    // The input itself, or what the game's filter makes of it.
    std::vector<LogParameter> GetAdmobParameter(int step, const std::vector<LogParameter>& input, AdTypeLog adType);
    // Crash reports, without the guard.
    void LogCrash(const std::string& message);
    void LogCrashException(const std::exception& exception);

    // ---- push messages; nothing in the game calls these ----
    bool IsNotificationDisable() const { return disableNoti.BoolValue(); }
    void EnableNotifications();
    void DisableNotification();

    static void ResetStatics() {
        DependencyStatusAvailable = FireBaseRemoteReady = false;
        dependencyStatus = services::DependencyStatus::UnavailableOther;
    }

private:
    static bool Guard(bool blankBeforeTime);
    static void Send(const std::string& name, const std::vector<services::AnalyticsParam>& parameters);
    static std::vector<services::AnalyticsParam> Params(const std::vector<LogParameter>& parameters);
    engine::Routine Wait();
    engine::Routine RemoteFetchedNextFrame();
    void OnDependencyResult(const services::Task<services::DependencyStatus>& task);
    void OnRemoteReady(bool ready);
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const std::string& from);
    // Delete the token, get a new one, then join or leave the topic.
    void TopicChain(bool subscribe);

    bool remoteReadyHandled_ = false;
    // The service's own delete-and-get-token chain is running: the token it makes is
    // announced meanwhile and must not start the chain again.
    bool ownTokenChain_ = false;
};

// ---- templates ----

template <typename T>
bool FireBaseController::LogTaskCompletion(const services::Task<T>& task, const std::string& operation) {
    if (task.IsCanceled()) {
        engine::Debug::Log(operation + " canceled.");
        return false;
    }
    if (task.IsFaulted()) {
        engine::Debug::Log(operation + " encounted an error.");
        for (const services::TaskError& e : task.Errors()) {
            if (e.code)
                engine::Debug::Log("Error code=" + std::to_string(*e.code) + ": " + e.message + " " + e.FullText());
            else
                engine::Debug::Log(e.FullText());
        }
        return false;
    }
    if (!task.IsCompleted()) return false;
    engine::Debug::Log(operation + " completed");
    return true;
}

}  // namespace ZorvanSdk
