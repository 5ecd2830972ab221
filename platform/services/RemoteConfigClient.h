#pragma once
// The remote-configuration client as the kit sees it (the Firebase Remote Config
// shape): pushed defaults, a fetch that completes later, activation, typed reads of
// the active values and information on the last fetch.
//
// The local stand-in serves a table read from a JSON file:
//   {"fetch": "success", "values": {"level_go_home": 5, "remote_level_data": {...}}}
// "fetch" scripts how every fetch ends: success, failure, throttled, cancel or
// no_answer (default success). Numbers and booleans become their text, objects and
// arrays their compact JSON text; null leaves the key out. Like the real client it
// keeps its activated values in its own file (remote_config.json in the stand-ins'
// folder) and serves them from the next start on, until a fetch is activated.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace services {

using RemoteDefault = std::variant<std::string, int64_t, double, bool>;

enum class RemoteValueSource { Static, Default, Remote };

// One value. Text is what the server sent; the typed forms convert it:
//   long: a decimal integer, else a decimal number cut toward zero, else 0;
//   double: a decimal number, else 0;
//   bool: "1", "true", "t", "yes", "y", "on" (any case) are true, anything else false.
struct RemoteConfigValue {
    std::string text;
    RemoteValueSource source = RemoteValueSource::Static;

    const std::string& StringValue() const { return text; }
    int64_t LongValue() const;
    double DoubleValue() const;
    bool BooleanValue() const;

    // The same rules, strict: nullopt when the text is not such a value (a boolean
    // must be one of the true words or "0", "false", "f", "no", "n", "off").
    std::optional<int64_t> TryLong() const;
    std::optional<double> TryDouble() const;
    std::optional<bool> TryBoolean() const;
};

enum class FetchTaskStatus { Completed, Faulted, Canceled };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct FetchInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    int64_t throttledEndTimeMs = 0;  // unix ms
    int64_t fetchTimeMs = 0;         // unix ms of the last successful fetch
};

enum class FetchOutcome { Success, Failure, Throttled, Cancel, NoAnswer };

class IRemoteConfigClient {
public:
    virtual ~IRemoteConfigClient() = default;
    // Replaces the in-app defaults; not awaited by callers.
    virtual void SetDefaults(const std::map<std::string, RemoteDefault>& defaults) = 0;
    // Active value, else the pushed default, else the empty static value.
    virtual RemoteConfigValue GetValue(const std::string& key) const = 0;
    // Completes on a later frame on the main thread, never inside the call.
    virtual void FetchAsync(double cacheExpirationSeconds, std::function<void(FetchTaskStatus)> done) = 0;
    // Makes the last fetched values active; true when something changed.
    virtual bool Activate() = 0;
    // The same, reported through done, which a client may call later. The local
    // client activates at once and calls done inside the call.
    virtual void ActivateAsync(std::function<void(bool changed)> done) {
        const bool changed = Activate();
        if (done) done(changed);
    }
    virtual FetchInfo Info() const = 0;
};

class LocalRemoteConfigClient : public IRemoteConfigClient {
public:
    // Serves the values activated at an earlier run, when the stand-ins' folder holds them.
    LocalRemoteConfigClient();

    // The server table from a JSON file or text. On a broken file: an error line,
    // an empty table, and false.
    bool LoadFile(const std::string& path);
    bool LoadJson(const std::string& text, const std::string& sourceName);

    void SetServerValue(const std::string& key, const std::string& text) { server_[key] = text; }
    void RemoveServerValue(const std::string& key) { server_.erase(key); }
    void SetFetchOutcome(FetchOutcome o) { outcome_ = o; }
    FetchOutcome fetchOutcome() const { return outcome_; }
    int fetchCount() const { return fetchCount_; }
    const std::map<std::string, std::string>& serverValues() const { return server_; }

    void SetDefaults(const std::map<std::string, RemoteDefault>& defaults) override;
    RemoteConfigValue GetValue(const std::string& key) const override;
    void FetchAsync(double cacheExpirationSeconds, std::function<void(FetchTaskStatus)> done) override;
    bool Activate() override;
    FetchInfo Info() const override { return info_; }

private:
    std::map<std::string, std::string> server_;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
    std::map<std::string, std::string> defaults_;
    bool hasFetched_ = false;
    FetchOutcome outcome_ = FetchOutcome::Success;
    FetchInfo info_;
    int fetchCount_ = 0;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

class RemoteConfig {
public:
    // Process-wide client. On first use: a local client serving the asset
    // "remote/defaults" when it exists.
    static IRemoteConfigClient& Client();
    static void Use(std::unique_ptr<IRemoteConfigClient> client);
    // The local client in use, or null.
    static LocalRemoteConfigClient* Local();
    // A local client serving `path` (the --remote-config option). False when the
    // file cannot be read; the client then serves an empty table.
    static bool UseFile(const std::string& path);
    // An empty local client (between tests).
    static void Reset();
};

}  // namespace services
