#pragma once
// Local stand-ins of the Firebase clients: the dependency check, Analytics,
// Installations, Crashlytics and Cloud Messaging. Every call is recorded (client
// "firebase", "crashlytics" or "messaging"); results come on a later frame through
// the main-thread queue. Outcomes come from the services settings unless a test
// scripts the next calls. Events, user properties and user ids go to the analytics
// records; the messaging token never reaches a log, a file or the records.
#include <deque>
#include <string>
#include <vector>

#include "platform/engine/Events.h"
#include "platform/services/Analytics.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/Task.h"

namespace services {

// Firebase core: the dependency check and the default app.
class FirebaseApp {
public:
    struct AppOptions {
        std::string projectId;  // a deployment setting
    };

    static Task<DependencyStatus> CheckAndFixDependenciesAsync();
    // The next checks answer this (one per call, in order); then the settings' status.
    static void ScriptDependencyStatus(DependencyStatus status);
    static AppOptions DefaultInstanceOptions();
    static void Reset();
};

class FirebaseAnalytics {
public:
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool CollectionEnabled();
    static void LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params = {});
    static void SetUserProperty(const std::string& name, const std::string& value);
    static void SetUserId(const std::string& id);
    // The instance id: made once per run.
    static Task<std::string> GetAnalyticsInstanceIdAsync();
    static void ScriptInstanceId(TaskScript script);
    static void Reset();
};

class FirebaseInstallations {
public:
    // The installation id: made once and kept in the stand-in's own file.
    static Task<std::string> GetIdAsync();
    static void ScriptGetId(TaskScript script);
    static void Reset();
};

class Crashlytics {
public:
    // Echoed to the console and kept in the analytics records.
    static void Log(const std::string& line);
    static void LogException(const std::string& message);
    static void SetUserId(const std::string& id);
};

class FirebaseMessaging {
public:
    // A frame after a handler subscribes, the current token is announced.
    static engine::SubscriptionId SubscribeTokenReceived(std::function<void(const std::string& token)> handler,
                                                         engine::SubscriptionOwner* owner = nullptr);
    static engine::SubscriptionId SubscribeMessageReceived(std::function<void(const std::string& from)> handler,
                                                           engine::SubscriptionOwner* owner = nullptr);

    // A fresh token is made on the first get after a delete, and announced through
    // the token event just before the get's task completes.
    static Task<> DeleteTokenAsync();
    static Task<std::string> GetTokenAsync();
    static Task<> SubscribeAsync(const std::string& topic);
    static Task<> UnsubscribeAsync(const std::string& topic);

    // ---- test hooks ----
    static void RaiseMessage(const std::string& from);
    static const std::vector<std::string>& Topics();
    static int TokensMade();
    static void Reset();
};

}  // namespace services
