/*
 * Merges the default tables, hands them to the remote config client, fetches, and spreads the
 * fetched values. InitRemoteConfig sets the defaults and starts a fetch; its end reaches
 * FetchComplete, which on success waits for activation, refreshes the player prefs cache and the
 * by-level tables, and then raises Ready. FetchStatus is static, so the value readers need no
 * instance, while the merged and by-level tables belong to the component. Later fetches start from
 * OnApplicationPause and take the same path.
 */
#include "sdk/Services/SharedRemoteConfigController.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/engine/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Json.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/services/StandIns.h"
#include "sdk/Kernel.h"
#include "sdk/Services/AppFlyerController.h"
#include "sdk/Services/FireBaseController.h"
#include "sdk/Services/RemoteConfigHelper.h"
#include "sdk/Services/UIDebugLog.h"

namespace ZorvanSdk {

BooleanAction& SharedRemoteConfigController::OnInitialized() {
    static BooleanAction action;
    return action;
}

const std::vector<SharedRemoteConfigController::Entry>& SharedRemoteConfigController::AllDefaultConfigs() {
    if (built_) return _allDefaultConfigs;
    // Set once and never reset, so edits to the source lists after the first call are not merged.
    // The clones keep the table independent of those lists as well.
    built_ = true;
    for (const auto& e : defaultConfigs) _allDefaultConfigs.push_back(e.Clone());
    if (defaultRemoteDatabase) {
        for (const auto& e : defaultRemoteDatabase->defaultConfigs) {
            // Only the component's own keys are compared, so an own entry hides the database's:
            // own {A} and database {A, B} give the own A, then B. Other repeats stay in the table;
            // lookups take the first and SetDefaults reports the rest.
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
    // Reaches the Json entries without a text asset, which the merge left out. This pointer goes
    // into defaultConfigs2 itself, so changing that vector invalidates it, while merged entries
    // live as long as the component.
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

// ---- by-level tables ----

namespace {
template <typename Table>
void LoadTable(Table& table, RemoteConfigKey key) {
    // Set before any exit, so a table with an empty or unreadable text is still found by its key
    // and simply has no rows, which leads lookups to the caller's default.
    table.key = key;
    const std::string text = RemoteConfigHelper::GetValueString(key, false);
    if (text.empty()) return;
    try {
        table.data = std::move(table.FromJson(text).data);
    } catch (const std::exception& e) {
        table.data.clear();
        if (FireBaseController* fb = Kernel::Resolve<FireBaseController>()) fb->LogCrashException(e);
        engine::Debug::LogError(e.what());
        engine::Debug::LogError(std::string(ToString(key)) + ":" + engine::QuoteText(text));
    }
}

template <typename Table>
const Table* FindTable(const std::optional<std::vector<Table>>& tables, RemoteConfigKey key) {
    // Tables exist from the first successful fetch on. With a repeated key the first table wins,
    // and the pointer holds only until ResolveDataByLevel replaces the vectors.
    if (!tables) return nullptr;
    for (const Table& t : *tables)
        if (t.key == key) return &t;
    return nullptr;
}
}  // namespace

void SharedRemoteConfigController::ResolveDataByLevel(const std::vector<RemoteConfigKey>& intKeys,
                                                      const std::vector<RemoteConfigKey>& stringKeys) {
    std::vector<IntByLevelCollectionRemote> ints(intKeys.size());
    for (size_t i = 0; i < intKeys.size(); ++i) LoadTable(ints[i], intKeys[i]);
    listIntCollection = std::move(ints);
    std::vector<StringByLevelCollectionRemote> texts(stringKeys.size());
    for (size_t i = 0; i < stringKeys.size(); ++i) LoadTable(texts[i], stringKeys[i]);
    listStringCollection = std::move(texts);
}

int SharedRemoteConfigController::GetValueByLevel(RemoteConfigKey collectionKey, int level, int defaultValue) const {
    const IntByLevelCollectionRemote* t = GetIntCollectionByKey(collectionKey);
    return t ? ValueByLevel(t->data, level, defaultValue) : defaultValue;
}

int SharedRemoteConfigController::GetValueByLevel(RemoteConfigKey collectionKey, int defaultValue) const {
    return GetValueByLevel(collectionKey, FireBaseController::UserPropertyLevel(), defaultValue);
}

std::string SharedRemoteConfigController::GetValueByLevel(RemoteConfigKey collectionKey, int level,
                                                          const std::string& defaultValue) const {
    const StringByLevelCollectionRemote* t = GetStringCollectionByKey(collectionKey);
    return t ? ValueByLevel(t->data, level, defaultValue) : defaultValue;
}

std::string SharedRemoteConfigController::GetValueByLevel(RemoteConfigKey collectionKey,
                                                          const std::string& defaultValue) const {
    return GetValueByLevel(collectionKey, FireBaseController::UserPropertyLevel(), defaultValue);
}

const IntByLevelCollectionRemote* SharedRemoteConfigController::GetIntCollectionByKey(RemoteConfigKey key) const {
    return FindTable(listIntCollection, key);
}

const StringByLevelCollectionRemote* SharedRemoteConfigController::GetStringCollectionByKey(RemoteConfigKey key) const {
    return FindTable(listStringCollection, key);
}

// ---- defaults and fetch ----

void RemoteConfigController::SetDefaults(std::optional<DefaultMap> injectDict) {
    DefaultMap map = injectDict ? std::move(*injectDict) : DefaultMap{};
    const auto& entries = AllDefaultConfigs();
    for (size_t i = 0; i < entries.size(); ++i) {
        const BaseRemoteConfigDefault& e = *entries[i];
        const std::string key = e.GetKey();
        // Injected entries are already in the map, so they win over the tables: an injected a = 1
        // stays when an entry has a = 2, and the clash is logged.
        if (map.count(key)) {
            // The first value stays; the table is the editor's to fix.
            engine::Debug::LogError("duplicate key " + key + " at " + std::to_string(i));
            continue;
        }
        switch (e.dataType) {
            case DataType::String: map[key] = e.defaultString; break;
            case DataType::Int: map[key] = static_cast<int64_t>(e.defaultInt); break;
            case DataType::Float: map[key] = static_cast<double>(e.defaultFloat); break;
            case DataType::Boolean: map[key] = e.defaultBoolean; break;
            case DataType::Json: map[key] = e.jsonTextAsset.value_or(""); break;
            default:
                engine::Debug::LogError("remote config default " + key + ": data type " +
                                        std::to_string(static_cast<int>(e.dataType)) + " is not a default kind; skipped");
                break;
        }
    }
    firebaseRemote().SetDefaults(map);
}

services::Task<> RemoteConfigController::FetchDataAsync(bool first) {
    // Only a first fetch moves the status to Fetching. A refetch leaves it at its last outcome, so
    // FetchEnded stays true and values remain readable meanwhile.
    if (first) FetchStatus = ConfigFetchStatus::Fetching;
    services::Task<> handled;
    // The client may finish after the component is gone; the weak reference then turns the outcome
    // into a cancel, so a waiter on the task is not left hanging.
    engine::WeakRef<RemoteConfigController> self(this);
    firebaseRemote().FetchAsync(0, [self, handled](services::FetchTaskStatus status) {
        if (RemoteConfigController* c = self.get())
            c->FetchComplete(status, handled);
        else
            handled.SetCanceled();
    });
    return handled;
}

void RemoteConfigController::InitRemoteConfig(std::optional<DefaultMap> defaultConfig) {
    SetDefaults(std::move(defaultConfig));
    FetchDataAsync(true);
}

namespace {
std::string ClientTime(int64_t unixMs) { return engine::DateTime::FromUnixMs(unixMs).ToInvariantString(); }

}  // namespace

void RemoteConfigController::FetchComplete(services::FetchTaskStatus task, const services::Task<>& handled) {
    using engine::Debug;
    switch (task) {
        // Leaves FetchStatus as it was: still Fetching after a first fetch, the previous outcome
        // after a refetch.
        case services::FetchTaskStatus::Canceled: Debug::Log("Fetch canceled."); break;
        case services::FetchTaskStatus::Faulted:
            Debug::Log("Fetch encountered an error.");
            FetchStatus = ConfigFetchStatus::FetchedFail;
            break;
        case services::FetchTaskStatus::Completed:
            Debug::Log("Fetch completed successfully!");
            FetchStatus = ConfigFetchStatus::Fetched;
            break;
    }
    const services::FetchInfo info = firebaseRemote().Info();
    switch (info.lastFetchStatus) {
        case services::LastFetchStatus::Pending: Debug::Log("Latest Fetch call still pending."); break;
        case services::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == services::FetchFailureReason::Throttled)
                Debug::Log("Fetch throttled until " + ClientTime(info.throttledEndTimeMs));
            else if (info.lastFetchFailureReason == services::FetchFailureReason::Error)
                Debug::Log("Fetch failed for unknown reason");
            break;
        case services::LastFetchStatus::Success: {
            // Everything after the activation reads the fetched values, so it waits for
            // it, however late the client reports it.
            engine::WeakRef<RemoteConfigController> self(this);
            firebaseRemote().ActivateAsync([self, handled, info](bool) {
                if (RemoteConfigController* c = self.get()) {
                    c->OnFetchSucceeded(info);
                    c->AfterCompletion();
                }
                handled.SetResult({});
            });
            // Leaving only the switch here would raise Ready and finish the task before the
            // activation, and the callback would then do both again.
            return;
        }
    }
    // Pending and failed fetches end here, so Ready alone does not mean that new values arrived.
    AfterCompletion();
    handled.SetResult({});
}

void RemoteConfigController::OnFetchSucceeded(const services::FetchInfo& info) {
    // The flag goes up before the listeners run, so they already see it. They run ahead of the
    // cache and by-level refresh below; code that needs those waits for Ready.
    FireBaseController::FireBaseRemoteReady = true;
    BooleanAction& initialized = OnInitialized();
    initialized.Invoke(true);
    // Cleared so that a later refetch, which passes here too, does not call the same listeners
    // again.
    initialized.Destroy();
    {
        // One durable write for the whole cache, however many values changed.
        engine::PrefsBatch batch;
        for (const auto& e : AllDefaultConfigs()) e->SavePlayerPref();
    }
    engine::Debug::Log("Remote data loaded and ready (last fetch time " + ClientTime(info.fetchTimeMs) + ").");
    static const std::vector<RemoteConfigKey> none;
    ResolveDataByLevel(defaultRemoteDatabase ? defaultRemoteDatabase->listIntCollectionKeys : none,
                       defaultRemoteDatabase ? defaultRemoteDatabase->listStringCollectionKeys : none);
}

void RemoteConfigController::AfterCompletion() {
    // Runs after each handled fetch, background ones included, so listeners must expect repeats.
    // They are called before the two events are sent.
    Ready.Invoke(true);
    AppFlyerController::SendEvent("LaunchApp");
    if (FireBaseController* fb = Kernel::Resolve<FireBaseController>()) fb->LogEvent("app_loading");
}

int RemoteConfigController::FetchBucket(double realSeconds) {
    // Floor, not truncation: 299.9 s gives 0, 300 s gives 1, 725 s gives 2, and -1 s gives -1.
    const double q = std::floor(realSeconds / 300.0);
    // Casting a double outside the int range is undefined, so the range is checked first, and NaN
    // separately because these comparisons are false for it. Too large values also give INT_MIN,
    // which can never exceed fetchTime, so the pause handler then starts nothing.
    if (std::isnan(q) || q <= static_cast<double>(INT_MIN) || q >= static_cast<double>(INT_MAX) + 1.0) return INT_MIN;
    return static_cast<int>(q);
}

void RemoteConfigController::OnApplicationPause(bool paused) {
    if (!paused) return;
    // No fetch was ever started (the dependency check failed or has not passed):
    // the client is not to be used.
    if (FetchStatus == ConfigFetchStatus::NotStarted) return;
    const int bucket = FetchBucket(engine::Time::realtimeSinceStartup());
    // fetchTime starts at 0, so nothing is refetched in the first 300 s. Pausing at 310 s fetches
    // (bucket 1), at 590 s does not, at 601 s does (bucket 2): the limit is one per fixed window,
    // not 300 s between two fetches.
    if (bucket <= fetchTime) return;
    // Recorded when the fetch starts, so a failed one is not retried until a later bucket.
    fetchTime = bucket;
    // Until one fetch has succeeded, a retry counts as the first and sets the status to Fetching
    // again.
    FetchDataAsync(!FireBaseController::FireBaseRemoteReady);
}

}  // namespace ZorvanSdk
