/*
 * Serves remote configuration from local tables and converts their text to typed values. Values
 * move in stages: loading fills server_, a successful fetch copies it to fetched_ on a later
 * frame, and Activate copies that to active_ and saves it. GetValue looks in active_ first and
 * then in defaults_, so a loaded or fetched value stays unseen until it is activated. RemoteConfig
 * owns the one process-wide client and builds it on first use.
 */
#include "platform/services/RemoteConfigClient.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Json.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/services/StandIns.h"

namespace services {

namespace {
// Text of blanks alone gives an empty string. The unsigned char casts are needed because isspace
// is undefined for negative char values, as in non-ASCII text.
std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

bool ParseDouble(const std::string& text, double& out) {
    std::string t = Trim(text);
    // from_chars does not accept a leading plus, so "+2.5" would fail without this.
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    if (t.empty()) return false;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    // The whole text must be used up: "12abc" stops at the "a" and is refused. A number out of
    // range is refused through ec.
    return ec == std::errc() && p == t.data() + t.size();
}

std::string DoubleText(double v) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

std::string DefaultText(const RemoteDefault& d) {
    struct V {
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(double v) const { return DoubleText(v); }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
    };
    return std::visit(V{}, d);
}

// Names match exactly, in lower case. Check ok before using the result, since an unknown name also
// returns Success.
FetchOutcome OutcomeByName(const std::string& name, bool& ok) {
    ok = true;
    if (name == "success") return FetchOutcome::Success;
    if (name == "failure") return FetchOutcome::Failure;
    if (name == "throttled") return FetchOutcome::Throttled;
    if (name == "cancel") return FetchOutcome::Cancel;
    if (name == "no_answer") return FetchOutcome::NoAnswer;
    ok = false;
    return FetchOutcome::Success;
}
}  // namespace

// ---- values ----

int64_t RemoteConfigValue::LongValue() const { return TryLong().value_or(0); }

double RemoteConfigValue::DoubleValue() const {
    double d = 0;
    return ParseDouble(text, d) ? d : 0.0;
}

bool RemoteConfigValue::BooleanValue() const { return TryBoolean().value_or(false); }

std::optional<int64_t> RemoteConfigValue::TryLong() const {
    std::string t = Trim(text);
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    int64_t v = 0;
    // Whole integers are tried first because a double cannot hold them all: 9007199254740993 is
    // exact here but would be rounded on the path below.
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (!t.empty() && ec == std::errc() && p == t.data() + t.size()) return v;
    double d = 0;
    // "7.9" becomes 7, "-7.9" becomes -7 and "1e3" becomes 1000. from_chars also reads "inf" and
    // "nan", and casting those or a number beyond int64 is undefined; the bounds stay just inside
    // its limit of about 9.22e18.
    if (ParseDouble(text, d) && std::isfinite(d) && d > -9.2e18 && d < 9.2e18) return static_cast<int64_t>(d);
    return std::nullopt;
}

std::optional<double> RemoteConfigValue::TryDouble() const {
    double d = 0;
    if (ParseDouble(text, d)) return d;
    return std::nullopt;
}

std::optional<bool> RemoteConfigValue::TryBoolean() const {
    std::string t = Trim(text);
    // Lower-cased first, so " Yes " and "TRUE" match the lists. Other text, such as "2", gives
    // nullopt, which BooleanValue turns into false.
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (t == "1" || t == "true" || t == "t" || t == "yes" || t == "y" || t == "on") return true;
    if (t == "0" || t == "false" || t == "f" || t == "no" || t == "n" || t == "off") return false;
    return std::nullopt;
}

// ---- local client ----

namespace {
constexpr const char* kStateFile = "remote_config.json";
constexpr const char* kClientName = "remoteconfig";
}  // namespace

LocalRemoteConfigClient::LocalRemoteConfigClient() {
    std::optional<nlohmann::json> state = StandInFiles::Load(kStateFile);
    // With no kept state the active table starts empty, and reads fall to the defaults.
    if (!state) return;
    const auto it = state->find("active");
    if (it == state->end() || !it->is_object()) {
        engine::Debug::LogError("remote config: the kept values have no \"active\" table; starting afresh");
        return;
    }
    for (auto v = it->begin(); v != it->end(); ++v)
        if (v->is_string()) active_[v.key()] = v->get<std::string>();
}

bool LocalRemoteConfigClient::LoadFile(const std::string& path) {
    std::error_code ec;
    // Checked first because some systems let a stream open a directory, and the failure would then
    // show up as a confusing parse error. With ec given, a missing path does not throw; it reaches
    // the open check below.
    if (std::filesystem::is_directory(path, ec)) {
        server_.clear();
        engine::Debug::LogError("remote config: " + path + " is a directory, not a JSON file; serving no remote values");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        server_.clear();
        engine::Debug::LogError("remote config: cannot open " + path + "; serving no remote values");
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return LoadJson(ss.str(), path);
}

bool LocalRemoteConfigClient::LoadJson(const std::string& text, const std::string& sourceName) {
    // Cleared before parsing, so a new table replaces the old one instead of merging with it, and
    // each failure return leaves it empty. Values already active are not touched.
    server_.clear();
    engine::JsonParse parsed = engine::ParseJson(text);
    if (!parsed.ok()) {
        engine::Debug::LogError("remote config: " + sourceName + ": " + parsed.error + "; serving no remote values");
        return false;
    }
    nlohmann::json& j = parsed.value;
    if (!j.is_object()) {
        engine::Debug::LogError("remote config: " + sourceName + " is not a JSON object; serving no remote values");
        return false;
    }
    if (j.contains("fetch")) {
        // ok guards the string read and is then reused for the name lookup, so a "fetch" of the
        // wrong type and an unknown name end in the same warning.
        bool ok = j["fetch"].is_string();
        FetchOutcome o = ok ? OutcomeByName(j["fetch"].get<std::string>(), ok) : FetchOutcome::Success;
        if (ok)
            outcome_ = o;
        else
            engine::Debug::LogWarning("remote config: " + sourceName + ": unknown \"fetch\" value " + engine::JsonQuote(j["fetch"]) +
                                      ", fetches succeed");
    }
    // A file without "values" is valid and serves an empty table.
    if (!j.contains("values")) return true;
    const auto& values = j["values"];
    if (!values.is_object()) {
        engine::Debug::LogError("remote config: " + sourceName + ": \"values\" is not an object; serving no remote values");
        return false;
    }
    for (auto it = values.begin(); it != values.end(); ++it) {
        const auto& v = it.value();
        // A null entry gets no server value, so once fetched and activated the pushed default
        // shows through.
        if (v.is_null()) continue;
        if (v.is_string())
            server_[it.key()] = v.get<std::string>();
        else if (v.is_boolean())
            server_[it.key()] = v.get<bool>() ? "true" : "false";
        else if (v.is_number_integer())
            server_[it.key()] = v.dump();
        else if (v.is_number_float())
            server_[it.key()] = DoubleText(v.get<double>());
        else
            server_[it.key()] = v.dump();
    }
    return true;
}

void LocalRemoteConfigClient::SetDefaults(const std::map<std::string, RemoteDefault>& defaults) {
    ClientCalls::Record(kClientName, "SetDefaults", {std::to_string(defaults.size())});
    // The new set replaces the old one whole; a key missing from it loses its default.
    defaults_.clear();
    for (const auto& [k, v] : defaults) defaults_[k] = DefaultText(v);
}

RemoteConfigValue LocalRemoteConfigClient::GetValue(const std::string& key) const {
    // Presence decides, not content: an active empty string still wins over a default.
    if (auto it = active_.find(key); it != active_.end()) return {it->second, RemoteValueSource::Remote};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, RemoteValueSource::Default};
    return {};
}

void LocalRemoteConfigClient::FetchAsync(double /*cacheExpirationSeconds*/, std::function<void(FetchTaskStatus)> done) {
    // Counted before the early returns, so fetches that get no answer are included.
    ++fetchCount_;
    ClientCalls::Record(kClientName, "FetchAsync");
    engine::Engine* e = engine::Engine::Current();
    if (!e) {
        engine::Debug::LogWarning("remote config: fetch without a running engine gets no answer");
        return;
    }
    // Done is never called on this path; Info() reporting Pending is the only trace of the fetch.
    if (outcome_ == FetchOutcome::NoAnswer) {
        info_.lastFetchStatus = LastFetchStatus::Pending;
        return;
    }
    // Settle on the next frame: the kit subscribes to some results after it starts them.
    e->Post([this, life = std::weak_ptr<int>(life_), outcome = outcome_, done = std::move(done)] {
        if (life.expired()) return;  // the client was replaced meanwhile
        const int64_t now = engine::Time::UtcNowMs();
        FetchTaskStatus status = FetchTaskStatus::Completed;
        switch (outcome) {
            case FetchOutcome::Success:
                // Held apart from active_, so reads do not change until Activate. The other
                // outcomes leave an earlier fetch that is not yet activated in place.
                fetched_ = server_;
                hasFetched_ = true;
                info_.lastFetchStatus = LastFetchStatus::Success;
                info_.lastFetchFailureReason = FetchFailureReason::Invalid;
                info_.fetchTimeMs = now;
                break;
            case FetchOutcome::Failure:
                info_.lastFetchStatus = LastFetchStatus::Failure;
                info_.lastFetchFailureReason = FetchFailureReason::Error;
                status = FetchTaskStatus::Faulted;
                break;
            case FetchOutcome::Throttled:
                info_.lastFetchStatus = LastFetchStatus::Failure;
                info_.lastFetchFailureReason = FetchFailureReason::Throttled;
                // One hour ahead, 60 * 60 * 1000 = 3600000 ms. This is only reported: a fetch
                // before then is not refused but ends as outcome_ says.
                info_.throttledEndTimeMs = now + 60 * 60 * 1000;
                status = FetchTaskStatus::Faulted;
                break;
            // Only the task status tells of a cancel; Info() keeps the result of the fetch before.
            case FetchOutcome::Cancel:
                status = FetchTaskStatus::Canceled;
                break;
            case FetchOutcome::NoAnswer:
                return;
        }
        // Called last, with info_ and fetched_ up to date, so done may read Info() or activate.
        // Keep it last: done may also replace the client, and this is then gone.
        if (done) done(status);
    });
}

bool LocalRemoteConfigClient::Activate() {
    ClientCalls::Record(kClientName, "Activate");
    if (!hasFetched_) return false;
    // One fetch can be activated once; a second call returns false until another fetch succeeds.
    hasFetched_ = false;
    // Compared before the assignment, or it would always be false. An unchanged table reports
    // false and skips the save. The copy replaces the whole table, so keys gone from the server go
    // from active_ too.
    bool changed = active_ != fetched_;
    active_ = fetched_;
    if (changed) StandInFiles::Save(kStateFile, nlohmann::json{{"active", active_}});
    return changed;
}

// ---- process-wide client ----

namespace {
// Returns the owner by reference so that Use, UseFile and Reset can replace the client in place.
std::unique_ptr<IRemoteConfigClient>& Current() {
    static std::unique_ptr<IRemoteConfigClient> client;
    return client;
}
}  // namespace

IRemoteConfigClient& RemoteConfig::Client() {
    auto& c = Current();
    if (!c) {
        auto local = std::make_unique<LocalRemoteConfigClient>();
        // The asset fills only the server table, so its values need a fetch and an activation
        // before reads see them. The result is ignored, as a broken asset just leaves that table
        // empty.
        if (auto text = engine::Resources::LoadText("remote/defaults")) local->LoadJson(*text, "remote/defaults.json");
        c = std::move(local);
    }
    return *c;
}

// Destroys the previous client, so references taken from Client() must not be kept across this
// call. Passing null makes the next Client() build a local one.
void RemoteConfig::Use(std::unique_ptr<IRemoteConfigClient> client) { Current() = std::move(client); }

// Goes through Client(), so it may create the client; null means another implementation is in use.
LocalRemoteConfigClient* RemoteConfig::Local() { return dynamic_cast<LocalRemoteConfigClient*>(&Client()); }

bool RemoteConfig::UseFile(const std::string& path) {
    auto local = std::make_unique<LocalRemoteConfigClient>();
    bool ok = local->LoadFile(path);
    // Installed even when loading failed, so the earlier client does not go on serving.
    Current() = std::move(local);
    return ok;
}

// Sets a client rather than null, so the next Client() does not load the asset. The constructor
// still reads the state file, so values kept there are active again.
void RemoteConfig::Reset() { Current() = std::make_unique<LocalRemoteConfigClient>(); }

}  // namespace services
