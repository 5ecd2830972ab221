#pragma once
// The remote-configuration component: the default tables, the process-wide fetch
// status, the fetch with its completion (status, activation, ready flag and events,
// the "remote_value_" cache, the by-level tables) and the background refetch. The
// Firebase service owns it, pushes the defaults and starts the first fetch once its
// dependency check has passed.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/services/RemoteConfigClient.h"
#include "platform/services/Task.h"
#include "sdk/BaseAction.h"
#include "sdk/Remote/ByLevelCollection.h"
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

    // ---- by-level tables: none until the first successful fetch ----
    std::optional<std::vector<IntByLevelCollectionRemote>> listIntCollection;
    std::optional<std::vector<StringByLevelCollectionRemote>> listStringCollection;

    // Rebuilds both arrays from the keys' remote texts. A table that cannot be read
    // is reported (crash reporter and two console errors) and keeps no rows.
    virtual void ResolveDataByLevel(const std::vector<RemoteConfigKey>& intKeys,
                                    const std::vector<RemoteConfigKey>& stringKeys);
    // The row value for the level; the default without a table, rows or a row at or
    // below the level. Without a level: FireBaseController::UserPropertyLevel.
    int GetValueByLevel(RemoteConfigKey collectionKey, int level, int defaultValue) const;
    int GetValueByLevel(RemoteConfigKey collectionKey, int defaultValue) const;
    std::string GetValueByLevel(RemoteConfigKey collectionKey, int level, const std::string& defaultValue) const;
    std::string GetValueByLevel(RemoteConfigKey collectionKey, const std::string& defaultValue) const;
    std::string GetValueByLevel(RemoteConfigKey collectionKey, int level, const char* defaultValue) const {
        return GetValueByLevel(collectionKey, level, std::string(defaultValue));
    }
    std::string GetValueByLevel(RemoteConfigKey collectionKey, const char* defaultValue) const {
        return GetValueByLevel(collectionKey, std::string(defaultValue));
    }
    const IntByLevelCollectionRemote* GetIntCollectionByKey(RemoteConfigKey key) const;
    const StringByLevelCollectionRemote* GetStringCollectionByKey(RemoteConfigKey key) const;

private:
    bool built_ = false;
    std::vector<Entry> _allDefaultConfigs;
};

class RemoteConfigController : public SharedRemoteConfigController {
public:
    using DefaultMap = std::map<std::string, services::RemoteDefault>;

    // The last 300-second bucket of real time in which a background refetch started.
    int fetchTime = 0;

    // Adds every merged default entry to injectDict (a new map when absent) and hands
    // the map to the client; not awaited. A repeated key keeps its first value.
    void SetDefaults(std::optional<DefaultMap> injectDict = std::nullopt);
    // Starts a fetch; the task ends when its completion has been handled.
    services::Task<> FetchDataAsync(bool first);
    void FetchData(bool first) { FetchDataAsync(first); }
    void InitRemoteConfig(std::optional<DefaultMap> defaultConfig = std::nullopt);

    // Going to the background refetches, at most once per 300 s of real time.
    void OnApplicationPause(bool paused) override;
    // The bucket of a real time: floor(seconds / 300), the smallest int when infinite.
    static int FetchBucket(double realSeconds);

    static services::IRemoteConfigClient& firebaseRemote() { return services::RemoteConfig::Client(); }
    // A fetch has ended and the client holds a non-empty text for the key.
    static bool RemoteHasValue(RemoteConfigKey key);
    static bool RemoteHasValue(const std::string& key);
    static services::RemoteConfigValue GetValue(RemoteConfigKey key);
    static services::RemoteConfigValue GetValue(const std::string& key);

private:
    void FetchComplete(services::FetchTaskStatus task, const services::Task<>& handled);
    void OnFetchSucceeded(const services::FetchInfo& info);
    void AfterCompletion();
};

}  // namespace ZorvanSdk
