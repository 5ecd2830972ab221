/*
 * Answers Firebase calls locally: a call is recorded, then either acts at once or returns a Task
 * that a posted step settles through Later. The outcome of a scriptable call is picked when the
 * call is made, while tokens, topics and kept ids are read or changed when the posted step runs.
 * Queues, handlers, token and topics share one process-wide State reached through S(). Posted
 * steps hold a weak pointer to its life and do nothing once FirebaseMessaging::Reset has replaced
 * it.
 */
#include "platform/services/Firebase.h"

#include <algorithm>
#include <random>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/StandIns.h"

namespace services {

namespace {
constexpr const char* kFirebase = "firebase";
constexpr const char* kCrashlytics = "crashlytics";
constexpr const char* kMessaging = "messaging";
constexpr const char* kStateFile = "firebase.json";

// Runs fn on the next frame; without an engine the answer never comes (logged).
void Later(std::function<void()> fn) {
    engine::Engine* e = engine::Engine::Current();
    if (!e) {
        engine::Debug::LogWarning("firebase stand-in: no running engine, the call gets no answer");
        return;
    }
    e->Post(std::move(fn));
}

// The next scripted outcome of a call, else the default.
template <typename T>
T Next(std::deque<T>& scripted, T fallback) {
    if (scripted.empty()) return fallback;
    T v = std::move(scripted.front());
    scripted.pop_front();
    return v;
}

// The alphabet holds 64 characters (26 + 26 + 10 + 2), which is why pick runs from 0 to 63; change
// both together.
std::string MakeId(size_t length) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    // Seeded from the engine's wall clock and a count, so a fake clock gives the same ids.
    static uint64_t made = 0;
    engine::Engine* e = engine::Engine::Current();
    // The count keeps ids made in the same millisecond apart: at clock 2 the first id of the
    // process is seeded with 2 * 1000003 + 1 = 2000007, the next with 2000008. Without an engine
    // the count alone is the seed. No Reset sets it back.
    std::mt19937_64 gen(static_cast<uint64_t>(e ? e->clock().UtcNowMs() : 0) * 1000003u + ++made);
    std::uniform_int_distribution<int> pick(0, 63);
    std::string id;
    for (size_t i = 0; i < length; ++i) id += alphabet[pick(gen)];
    return id;
}

// Ids made once and kept in the stand-in's own file.
std::string KeptId(const char* field, size_t length) {
    nlohmann::json state = StandInFiles::Load(kStateFile).value_or(nlohmann::json::object());
    // A field that is absent, not a string or empty counts as not made yet, and a new id takes its
    // place.
    if (state.contains(field) && state[field].is_string() && !state[field].get<std::string>().empty())
        return state[field].get<std::string>();
    std::string id = MakeId(length);
    // Only this field changes before the whole object is written back, so ids kept under other
    // fields survive.
    state[field] = id;
    StandInFiles::Save(kStateFile, state);
    return id;
}

// Shared by all the clients below. Scripts wait in the deques in call order; an empty token means
// that none exists at present.
struct State {
    std::deque<DependencyStatus> dependency;
    bool collection = true;
    std::deque<TaskScript> instanceId;
    std::deque<TaskScript> installationsId;
    engine::Event<const std::string&> tokenReceived;
    engine::Event<const std::string&> messageReceived;
    std::string token;
    int tokensMade = 0;
    std::vector<std::string> topics;
    std::shared_ptr<int> life = std::make_shared<int>(0);  // answers of a reset state are dropped
};
// Built on first use, so callers do not depend on the initialisation order of other statics.
State& S() {
    static State s;
    return s;
}
// Taken when a step is posted, not when it runs; otherwise the step would see the new life after a
// reset and answer anyway.
std::weak_ptr<int> Life() { return S().life; }

TaskScript ScriptOrSetting(std::deque<TaskScript>& scripted, TaskOutcome setting) {
    TaskScript fallback;
    fallback.outcome = setting;
    // Only a Failure setting carries an error entry; a scripted outcome brings its own errors.
    if (setting == TaskOutcome::Failure) fallback.errors = {{"Firebase.FirebaseException", "the stand-in was set to fail", 1}};
    return Next(scripted, fallback);
}

// A kept id, answered a frame later as the next script (or the setting) says.
Task<std::string> KeptIdTask(std::deque<TaskScript>& scripted, TaskOutcome setting, const char* field, size_t length) {
    Task<std::string> task;
    TaskScript script = ScriptOrSetting(scripted, setting);
    // The script was taken above, at the call, so answers follow call order. The lambda keeps the
    // bare field pointer until a later frame, so callers must pass a string that lives on, such as
    // a literal.
    Later([task, script, field, length, life = Life()] {
        // KeptId runs whatever the script's outcome is, so a call scripted to fail still makes and
        // saves the id.
        if (!life.expired()) task.Settle(script, KeptId(field, length));
    });
    return task;
}

// Makes the token on demand and counts it; a second call without a delete or reset between returns
// the same one.
const std::string& CurrentToken() {
    if (S().token.empty()) {
        S().token = MakeId(40);
        ++S().tokensMade;
    }
    return S().token;
}

// User ids, crash lines and exceptions into the analytics records.
void Emit(AnalyticsRecord::Kind kind, const char* client, const std::string& value) {
    Analytics::Sink().LogText(client, kind, ToString(kind), value);
}
}  // namespace

// ---- core ----

Task<DependencyStatus> FirebaseApp::CheckAndFixDependenciesAsync() {
    ClientCalls::Record(kFirebase, "CheckAndFixDependenciesAsync");
    Task<DependencyStatus> task;
    // Picked now rather than in the lambda, so a script added after this call applies to the next
    // check.
    const DependencyStatus status = Next(S().dependency, Services::Settings().dependencyStatus);
    Later([task, status, life = Life()] {
        if (!life.expired()) task.SetResult(status);
    });
    return task;
}

void FirebaseApp::ScriptDependencyStatus(DependencyStatus status) { S().dependency.push_back(status); }

FirebaseApp::AppOptions FirebaseApp::DefaultInstanceOptions() { return {Services::Settings().firebaseProjectId}; }

// Messaging's reset also replaces the shared life, which drops pending dependency checks and id
// answers as well. The state file is left alone, so kept ids outlive a reset.
void FirebaseApp::Reset() {
    FirebaseAnalytics::Reset();
    FirebaseInstallations::Reset();
    FirebaseMessaging::Reset();
    S().dependency.clear();
}

// ---- analytics ----

void FirebaseAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    ClientCalls::Record(kFirebase, "SetAnalyticsCollectionEnabled", {enabled ? "true" : "false"});
    S().collection = enabled;
}

bool FirebaseAnalytics::CollectionEnabled() { return S().collection; }

void FirebaseAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params) {
    ClientCalls::Record(kFirebase, "LogEvent", {name});
    // The call is already recorded here; switching collection off only keeps the event out of the
    // analytics sink. The two setters below follow the same order.
    if (!S().collection) return;
    Analytics::Sink().LogEvent(kFirebase, name, params);
}

void FirebaseAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    ClientCalls::Record(kFirebase, "SetUserProperty", {name, value});
    if (!S().collection) return;
    Analytics::Sink().SetUserProperty(kFirebase, name, value);
}

void FirebaseAnalytics::SetUserId(const std::string& id) {
    ClientCalls::Record(kFirebase, "SetUserId", {id});
    if (!S().collection) return;
    Emit(AnalyticsRecord::Kind::UserId, kFirebase, id);
}

Task<std::string> FirebaseAnalytics::GetAnalyticsInstanceIdAsync() {
    ClientCalls::Record(kFirebase, "GetAnalyticsInstanceIdAsync");
    return KeptIdTask(S().instanceId, Services::Settings().analyticsInstanceId, "analytics_instance_id", 32);
}

void FirebaseAnalytics::ScriptInstanceId(TaskScript script) { S().instanceId.push_back(std::move(script)); }

// Turns collection back on and forgets scripts, but leaves the shared life in place, so answers
// already posted still arrive.
void FirebaseAnalytics::Reset() {
    S().collection = true;
    S().instanceId.clear();
}

// ---- installations ----

Task<std::string> FirebaseInstallations::GetIdAsync() {
    ClientCalls::Record(kFirebase, "Installations.GetIdAsync");
    return KeptIdTask(S().installationsId, Services::Settings().installationsId, "installations_id", 22);
}

void FirebaseInstallations::ScriptGetId(TaskScript script) { S().installationsId.push_back(std::move(script)); }

void FirebaseInstallations::Reset() { S().installationsId.clear(); }

// ---- crash reports ----

void Crashlytics::Log(const std::string& line) {
    ClientCalls::Record(kCrashlytics, "Log", {line});
    engine::Debug::Log("Crashlytics log: " + line);
    Emit(AnalyticsRecord::Kind::CrashLog, kCrashlytics, line);
}

void Crashlytics::LogException(const std::string& message) {
    ClientCalls::Record(kCrashlytics, "LogException", {message});
    engine::Debug::Log("Crashlytics non-fatal exception: " + message);
    Emit(AnalyticsRecord::Kind::Exception, kCrashlytics, message);
}

void Crashlytics::SetUserId(const std::string& id) {
    ClientCalls::Record(kCrashlytics, "SetUserId", {id});
    engine::Debug::Log("Crashlytics user id: " + id);
    Emit(AnalyticsRecord::Kind::UserId, kCrashlytics, id);
}

// ---- messaging ----

engine::SubscriptionId FirebaseMessaging::SubscribeTokenReceived(std::function<void(const std::string&)> handler,
                                                                 engine::SubscriptionOwner* owner) {
    ClientCalls::Record(kMessaging, "TokenReceived+=");
    const engine::SubscriptionId id = S().tokenReceived.Subscribe(std::move(handler), owner);
    // The client announces the current token once it has registered.
    Later([life = Life()] {
        if (life.expired()) return;
        ClientCalls::Record(kMessaging, "TokenReceived");
        // Raises the event for every current subscriber, not just the new one, so an earlier
        // handler hears the token again. If no token exists yet, this makes it.
        S().tokenReceived.Raise(CurrentToken());
    });
    return id;
}

engine::SubscriptionId FirebaseMessaging::SubscribeMessageReceived(std::function<void(const std::string&)> handler,
                                                                   engine::SubscriptionOwner* owner) {
    ClientCalls::Record(kMessaging, "MessageReceived+=");
    return S().messageReceived.Subscribe(std::move(handler), owner);
}

Task<> FirebaseMessaging::DeleteTokenAsync() {
    ClientCalls::Record(kMessaging, "DeleteTokenAsync");
    Task<> task;
    Later([task, life = Life()] {
        if (life.expired()) return;
        // Cleared in the posted step, so the old token stays current until then. The count is not
        // lowered: one token, a delete and a further get leave TokensMade at 2.
        S().token.clear();
        task.SetResult({});
    });
    return task;
}

Task<std::string> FirebaseMessaging::GetTokenAsync() {
    ClientCalls::Record(kMessaging, "GetTokenAsync");
    Task<std::string> task;
    Later([task, life = Life()] {
        if (life.expired()) return;
        // Must be read before CurrentToken, which fills the empty token and would make this false
        // each time.
        const bool fresh = S().token.empty();
        // A copy, so the task still gets its value if a handler resets the state during Raise.
        const std::string token = CurrentToken();
        if (fresh) {
            ClientCalls::Record(kMessaging, "TokenReceived");
            S().tokenReceived.Raise(token);
        }
        task.SetResult(token);
    });
    return task;
}

Task<> FirebaseMessaging::SubscribeAsync(const std::string& topic) {
    ClientCalls::Record(kMessaging, "SubscribeAsync", {topic});
    Task<> task;
    Later([task, topic, life = Life()] {
        if (life.expired()) return;
        auto& t = S().topics;
        // A topic is listed once however often it is subscribed; a repeat still completes the
        // task.
        if (std::find(t.begin(), t.end(), topic) == t.end()) t.push_back(topic);
        task.SetResult({});
    });
    return task;
}

Task<> FirebaseMessaging::UnsubscribeAsync(const std::string& topic) {
    ClientCalls::Record(kMessaging, "UnsubscribeAsync", {topic});
    Task<> task;
    Later([task, topic, life = Life()] {
        if (life.expired()) return;
        // Removing a topic that is not listed changes nothing, and the task completes all the
        // same.
        std::erase(S().topics, topic);
        task.SetResult({});
    });
    return task;
}

// Raised directly rather than through Later, so a test needs no running engine or extra frame.
void FirebaseMessaging::RaiseMessage(const std::string& from) {
    ClientCalls::Record(kMessaging, "MessageReceived", {from});
    S().messageReceived.Raise(from);
}

const std::vector<std::string>& FirebaseMessaging::Topics() { return S().topics; }

int FirebaseMessaging::TokensMade() { return S().tokensMade; }

void FirebaseMessaging::Reset() {
    S().tokenReceived.Clear();
    S().messageReceived.Clear();
    S().token.clear();
    S().tokensMade = 0;
    S().topics.clear();
    // The state holds the only strong reference, so replacing it expires the weak pointers in
    // steps already posted, including those of the other clients.
    S().life = std::make_shared<int>(0);
}

}  // namespace services
