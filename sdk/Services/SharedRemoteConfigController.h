#pragma once
// The remote-configuration component: the default tables, the process-wide fetch
// status and the events of the fetch. The fetch itself comes with the Firebase
// service; until then the status stays NotStarted and reads use the defaults.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/services/RemoteConfigClient.h"
#include "sdk/BaseAction.h"
#include "sdk/Remote/DefaultRemoteDatabase.h"
#include "sdk/Remote/RemoteConfigDefault.h"

namespace ZorvanSdk {

class SharedRemoteConfigController : public engine::Component {
public:
    using Entry = std::shared_ptr<const BaseRemoteConfigDefault>;

    static inline ConfigFetchStatus FetchStatus = ConfigFetchStatus::NotStarted;
    // Raised with true after every fetch completion.
    BooleanAction Ready;
    // Raised with true after the first successful fetch, then cleared.
    static BooleanAction& OnInitialized();

    // Scene data, fixed at the first use of the merged table.
    std::shared_ptr<const DefaultRemoteDatabase> defaultRemoteDatabase;
    std::vector<RemoteConfigDefaultByKey> defaultConfigs;       // the game's own entries
    std::vector<RemoteConfigDefaultByString> defaultConfigs2;   // entries under free text keys

    // Own entries, then the database's not yet present, then the by-text ones
    // (Json ones only with their text asset). Built on first use.
    const std::vector<Entry>& AllDefaultConfigs();
    // First merged entry with the key's name; a miss with `log` warns.
    const BaseRemoteConfigDefault* GetDefault(RemoteConfigKey key, bool log);
    // First merged entry, else first of defaultConfigs2; a miss is an error line.
    const BaseRemoteConfigDefault* GetDefault(const std::string& key);

    const FireBaseDefaultSetting* setting() const {
        return defaultRemoteDatabase ? &defaultRemoteDatabase->setting : nullptr;
    }

    static bool FetchEnded() {
        return FetchStatus == ConfigFetchStatus::Fetched || FetchStatus == ConfigFetchStatus::FetchedFail;
    }

private:
    bool built_ = false;
    std::vector<Entry> _allDefaultConfigs;
};

class RemoteConfigController : public SharedRemoteConfigController {
public:
    int fetchTime = 0;

    static services::IRemoteConfigClient& firebaseRemote() { return services::RemoteConfig::Client(); }
    // A fetch has ended and the client holds a non-empty text for the key.
    static bool RemoteHasValue(RemoteConfigKey key);
    static bool RemoteHasValue(const std::string& key);
    static services::RemoteConfigValue GetValue(RemoteConfigKey key);
    static services::RemoteConfigValue GetValue(const std::string& key);
};

}  // namespace ZorvanSdk
