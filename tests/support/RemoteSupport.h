#pragma once
// A remote configuration value as a fetch brings it, on the local client.
#include <string>

#include "platform/engine/Engine.h"
#include "platform/services/RemoteConfigClient.h"
#include "sdk/Services/SharedRemoteConfigController.h"

namespace testsupport {

// Makes `value` the client's active value for `key`, as after a fetch.
inline void ServeRemote(engine::Engine& e, const std::string& key, const std::string& value) {
    services::LocalRemoteConfigClient* local = services::RemoteConfig::Local();
    local->SetServerValue(key, value);
    local->FetchAsync(0, {});
    e.StepFrames(1);
    local->Activate();
}

// The same, with the kit's fetch marked done, as the remote reads see it.
inline void ServeFetched(engine::Engine& e, const std::string& key, const std::string& value) {
    ServeRemote(e, key, value);
    ZorvanSdk::SharedRemoteConfigController::FetchStatus = ZorvanSdk::ConfigFetchStatus::Fetched;
}

}  // namespace testsupport
