#include "sdk/tracking_module/BaseZorvanAnalyticLog.h"

#include "platform/engine/Log.h"
#include "platform/services/DeviceInfo.h"
#include "sdk/Services/AppFlyerController.h"
#include "sdk/Services/UIDebugLog.h"
#include "sdk/Tool/OnScreenDebugLog.h"
#include "sdk/tracking_module/AnalyticsClient.h"
#include "sdk/tracking_module/ZorvanAnalyticTracker.h"
#include "sdk/tracking_module/ZorvanTrackingHelper.h"

namespace ZorvanSdk {

const char* ToString(network_connect_type t) {
    switch (t) {
        case network_connect_type::none: return "none";
        case network_connect_type::wifi: return "wifi";
        case network_connect_type::mobile: return "mobile";
        case network_connect_type::other: return "other";
    }
    return "other";
}

const char* ToString(zorvan_log_enum e) {
    switch (e) {
        case zorvan_log_enum::cmp_impression: return "cmp_impression";
        case zorvan_log_enum::cmp_user_consent: return "cmp_user_consent";
        case zorvan_log_enum::cmp_user_do_not_consent: return "cmp_user_do_not_consent";
    }
    return "";
}

// ---- connection ----

network_connect_type BaseZorvanAnalyticLog::GetConnectionType() {
    switch (services::DeviceInfo::Reachability()) {
        case services::NetworkReachability::NotReachable: return network_connect_type::none;
        case services::NetworkReachability::ReachableViaCarrierDataNetwork: return network_connect_type::mobile;
        case services::NetworkReachability::ReachableViaLocalAreaNetwork: return network_connect_type::wifi;
    }
    return network_connect_type::other;
}

bool BaseZorvanAnalyticLog::IsInternetConnection() {
    const services::NetworkReachability r = services::DeviceInfo::Reachability();
    return r == services::NetworkReachability::ReachableViaCarrierDataNetwork ||
           r == services::NetworkReachability::ReachableViaLocalAreaNetwork;
}

// ---- echo ----

std::function<void(const std::string&)>& BaseZorvanAnalyticLog::OnScreenConsole() {
    static std::function<void(const std::string&)> console;
    return console;
}

namespace {
// The on-screen echo hides what the console lines hide.
bool Hidden(const std::string& key) { return key == "advertising_id"; }

// To the test hook when one is set, else to the analytics console while one exists.
void Echo(const std::string& text) {
    if (auto& hook = BaseZorvanAnalyticLog::OnScreenConsole()) {
        hook(text);
        return;
    }
    if (OnScreenDebugLog::Instance()) OnScreenDebugLog::Log(text);
}

bool EchoWanted() { return BaseZorvanAnalyticLog::OnScreenConsole() || OnScreenDebugLog::Instance(); }
}  // namespace

void BaseZorvanAnalyticLog::OnScreenLog(const std::string& name, const ZorvanParams& list) {
    if (!EchoWanted()) return;
    std::string text = "LogEvent: " + name + "\t ";
    for (size_t i = 0; i < list.size(); ++i)
        text += (i ? "-" : "") + (Hidden(list[i].stringKey) ? list[i].stringKey + ":<hidden>" : list[i].GetDisplayMinify());
    Echo(text);
}

// ---- posting ----

std::shared_ptr<BaseZorvanAnalyticLog> BaseZorvanAnalyticLog::SetExtraParameter(ZorvanParams extra) {
    _extra = std::move(extra);
    return shared_from_this();
}

void BaseZorvanAnalyticLog::Post(bool logAf, int debugLog) { PostNow(logAf, debugLog); }

void BaseZorvanAnalyticLog::PostNow(bool logAf, int debugLog) {
    // Whatever an event class does, a failure stays here: the game goes on.
    try {
        Send(debugLog, logAf);
    } catch (const std::exception& e) {
        engine::Debug::LogError("Analytics: " + EventName() + " not sent: " + e.what());
    } catch (...) {
        engine::Debug::LogError("Analytics: " + EventName() + " not sent");
    }
}

void BaseZorvanAnalyticLog::Send(int debugLog, bool logAf) {
    if (!ZorvanAnalyticTracker::FirebaseReady) {
        OnScreenLog("firebase_not_ready",
                    {Zorvan::LogParameter("message", "Firebase not ready : ZorvanAnalyticTracker.FirebaseReady, push to queued")});
        std::shared_ptr<BaseZorvanAnalyticLog> self = weak_from_this().lock();
        if (!self) {
            engine::Debug::LogError("Analytics: " + EventName() + " is not shared; it cannot wait in the queue");
            return;
        }
        PostAf = logAf;
        // The debug echo describes what is sent, so it waits for the replay too.
        queuedDebugLog_ = debugLog;
        ZorvanTrackingHelper::NotReadyQueues().push_back(std::move(self));
        return;
    }

    const std::string name = EventName();
    ZorvanParams list = GetParameters();
    list.emplace_back("network_connect_type", ToString(GetConnectionType()));
    if (_extra) list.insert(list.end(), _extra->begin(), _extra->end());

    std::vector<services::AnalyticsParam> params;
    params.reserve(list.size());
    for (const Zorvan::LogParameter& p : list) {
        if (!p.Valid()) {
            engine::Debug::LogError("Analytics: " + name + ": parameter \"" + p.stringKey +
                                    "\" has an unknown type; event not sent");
            return;
        }
        params.push_back(p.Param());
    }
    FirebaseAnalyticsClient::LogEvent(name, std::move(params));
    if (logAf) LogAf(list);
    OnScreenLog(name, list);
    if (debugLog > 0) DebugEcho(list, debugLog);
}

void BaseZorvanAnalyticLog::DebugEcho(const ZorvanParams& list, int debugLog) const {
    std::string text = "Log: " + EventName() + "\n";
    for (size_t i = 0; i < list.size(); ++i) text += (i ? "\n" : "") + list[i].GetDisplay();
    engine::Debug::Log("Zorvan " + text);
    if (debugLog == 1 || debugLog == 2) UIDebugLog::LogError(text, debugLog == 2, LogType::Service);
}

void BaseZorvanAnalyticLog::LogAf(const ZorvanParams& list) {
    services::AttributionValues values;
    for (const Zorvan::LogParameter& p : list) values.emplace(p.stringKey, p.GetValueAsString());
    AppFlyerController::SendEvent(EventName(), values);
}

// ---- attribution only ----

void BaseZorvanAnalyticLogAppflyer::Post() {
    const std::string name = EventName();
    const services::AttributionValues values = GetParameters();
    AppFlyerController::SendEvent(name, values);
    std::string text;
    bool first = true;
    for (const auto& [k, v] : values) {
        text += (first ? "" : "-") + k + ":" + (Hidden(k) ? std::string("<hidden>") : v);
        first = false;
    }
    if (EchoWanted()) Echo("LogEvent:" + name + "\t " + text);
    UIDebugLog::Log(name, false, LogType::Service);
    UIDebugLog::Log(text, false, LogType::Service);
}

}  // namespace ZorvanSdk
