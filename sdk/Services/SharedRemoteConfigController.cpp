#include "sdk/Services/SharedRemoteConfigController.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "sdk/Services/UIDebugLog.h"

namespace ZorvanSdk {

BooleanAction& SharedRemoteConfigController::OnInitialized() {
    static BooleanAction action;
    return action;
}

const std::vector<SharedRemoteConfigController::Entry>& SharedRemoteConfigController::AllDefaultConfigs() {
    if (built_) return _allDefaultConfigs;
    built_ = true;
    for (const auto& e : defaultConfigs) _allDefaultConfigs.push_back(e.Clone());
    if (defaultRemoteDatabase) {
        for (const auto& e : defaultRemoteDatabase->defaultConfigs) {
            bool own = std::any_of(defaultConfigs.begin(), defaultConfigs.end(),
                                   [&](const RemoteConfigDefaultByKey& o) { return o.key == e.key; });
            if (!own) _allDefaultConfigs.push_back(e.Clone());
        }
    }
    for (const auto& e : defaultConfigs2)
        if (e.dataType != DataType::Json || e.jsonTextAsset) _allDefaultConfigs.push_back(e.Clone());
    return _allDefaultConfigs;
}

const BaseRemoteConfigDefault* SharedRemoteConfigController::GetDefault(RemoteConfigKey key, bool log) {
    const std::string name = ToString(key);
    for (const auto& e : AllDefaultConfigs())
        if (e->GetKey() == name) return e.get();
    if (log)
        UIDebugLog::LogWarning("not found remote config " + name +
                                   "(so it  also cannot  receive playerpref value from remote, please set it)",
                               false, LogType::Service);
    return nullptr;
}

const BaseRemoteConfigDefault* SharedRemoteConfigController::GetDefault(const std::string& key) {
    for (const auto& e : AllDefaultConfigs())
        if (e->GetKey() == key) return e.get();
    for (const auto& e : defaultConfigs2)
        if (e.GetKey() == key) return &e;
    UIDebugLog::LogError("not found remote config " + key, false, LogType::Service);
    return nullptr;
}

bool RemoteConfigController::RemoteHasValue(RemoteConfigKey key) { return RemoteHasValue(ToString(key)); }

bool RemoteConfigController::RemoteHasValue(const std::string& key) {
    return FetchEnded() && !firebaseRemote().GetValue(key).text.empty();
}

services::RemoteConfigValue RemoteConfigController::GetValue(RemoteConfigKey key) {
    if (!FetchEnded()) engine::Debug::LogError("don't call if not initialized'");
    return firebaseRemote().GetValue(ToString(key));
}

services::RemoteConfigValue RemoteConfigController::GetValue(const std::string& key) {
    return firebaseRemote().GetValue(key);
}

}  // namespace ZorvanSdk
