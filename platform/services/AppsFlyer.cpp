/*
 * Keeps one process-wide state for an attribution client and turns its calls into records instead
 * of network traffic. Setters note the call and store the value, while events and ad revenue are
 * also passed to the analytics sink as typed parameters. Starting picks one conversion result and
 * posts it to the engine, and the posted task looks up the listener only when it runs. The
 * listener must therefore be registered before that task runs, not necessarily before the start.
 * The device id is made on first request and read back from a file afterwards.
 */
#include "platform/services/AppsFlyer.h"

#include <random>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/StandIns.h"

namespace services {

namespace {
constexpr const char* kClient = "appsflyer";
constexpr const char* kStateFile = "appsflyer.json";

// One conversion outcome. When both texts are set the data wins, and when neither is set the start
// that takes it delivers nothing.
struct Script {
    std::optional<std::string> data;
    std::optional<std::string> failure;
};

struct State {
    std::string customerUserId;
    bool debug = false;
    bool devKeyGiven = false;
    std::string appId;
    IAppsFlyerConversionData* listener = nullptr;
    // Watches the owner of the raw listener pointer without keeping it alive. An empty token
    // counts as expired, so a listener registered with one is not called.
    std::weak_ptr<void> listenerLife;
    std::optional<AttributionConsent> consent;
    bool started = false;
    std::vector<Script> scripted;
    std::string deviceId;
    // Posted tasks hold this weakly. Replacing the whole state drops it, which cancels deliveries
    // queued under the old state.
    std::shared_ptr<int> life = std::make_shared<int>(0);
};
State& S() {
    static State s;
    return s;
}

std::string Bool(bool v) { return v ? "true" : "false"; }

// Gives one "key=value" text per entry in the order received, so level with value 3 becomes
// "level=3".
std::vector<std::string> Flatten(const AppsFlyerValues& values) {
    std::vector<std::string> out;
    for (const auto& [k, v] : values) out.push_back(k + "=" + v);
    return out;
}

// A device id in the client's shape: unix milliseconds, "-", 19 digits.
std::string MakeDeviceId() {
    engine::Engine* e = engine::Engine::Current();
    const int64_t now = e ? e->clock().UtcNowMs() : 0;
    // The seed depends on the clock alone, so a fixed clock gives a repeatable id, and without an
    // engine the id starts with "0-". The cast to unsigned lets the multiplication wrap instead of
    // overflowing a signed value.
    std::mt19937_64 gen(static_cast<uint64_t>(now) * 2654435761u + 17);
    std::uniform_int_distribution<int> digit(0, 9);
    std::string id = std::to_string(now) + "-";
    for (int i = 0; i < 19; ++i) id += static_cast<char>('0' + digit(gen));
    return id;
}

// Conversion data a frame after start, to a listener that is still there.
void DeliverConversion() {
    // The front script is copied here because the next line erases it. It is used up even if it is
    // empty or no engine is running, so scripts stay matched one to one with starts.
    Script script = S().scripted.empty() ? Script{Services::Settings().conversionData, Services::Settings().conversionFailure}
                                         : S().scripted.front();
    if (!S().scripted.empty()) S().scripted.erase(S().scripted.begin());
    if (!script.data && !script.failure) return;
    engine::Engine* e = engine::Engine::Current();
    if (!e) return;
    e->Post([script, life = std::weak_ptr<int>(S().life)] {
        // Checked when the task runs, not when it is posted, so a stop in between silences the
        // delivery. The started flag alone would miss a reset followed by a new start, which the
        // life token catches. Each start posts its own task, so two starts can deliver twice.
        if (life.expired() || !S().started) return;
        IAppsFlyerConversionData* l = S().listener;
        if (!l || S().listenerLife.expired()) return;
        if (script.data) {
            ClientCalls::Record(kClient, "onConversionDataSuccess");
            l->onConversionDataSuccess(*script.data);
        } else {
            ClientCalls::Record(kClient, "onConversionDataFail");
            l->onConversionDataFail(*script.failure);
        }
    });
}
}  // namespace

void AppsFlyer::setCustomerUserId(const std::string& id) {
    ClientCalls::Record(kClient, "setCustomerUserId", {id});
    S().customerUserId = id;
}

void AppsFlyer::setIsDebug(bool debug) {
    ClientCalls::Record(kClient, "setIsDebug", {Bool(debug)});
    S().debug = debug;
}

void AppsFlyer::initSDK(const std::string& devKey, const std::string& appId, IAppsFlyerConversionData* listener,
                        std::weak_ptr<void> life) {
    // Deployment settings: only whether they were given is kept.
    ClientCalls::Record(kClient, "initSDK", {devKey.empty() ? "no dev key" : "dev key given",
                                             appId.empty() ? "no app id" : "app id given",
                                             listener ? "listener" : "no listener"});
    S().devKeyGiven = !devKey.empty();
    // Unlike the key, the id itself is kept so that appId() can return it; the call record above
    // holds only whether it was given.
    S().appId = appId;
    S().listener = listener;
    S().listenerLife = std::move(life);
}

void AppsFlyer::setConsentData(const AttributionConsent& consent) {
    ClientCalls::Record(kClient, "setConsentData",
                        {Bool(consent.isUserSubjectToGDPR), Bool(consent.hasConsentForDataUsage),
                         Bool(consent.hasConsentForAdsPersonalization)});
    S().consent = consent;
}

void AppsFlyer::startSDK() {
    ClientCalls::Record(kClient, "startSDK");
    S().started = true;
    DeliverConversion();
}

void AppsFlyer::stopSDK(bool isSDKStopped) {
    ClientCalls::Record(kClient, "stopSDK", {Bool(isSDKStopped)});
    // Passing false changes nothing here: it does not start the client again, which takes
    // startSDK.
    if (isSDKStopped) S().started = false;
}

void AppsFlyer::sendEvent(const std::string& eventName, const AppsFlyerValues& eventValues) {
    std::vector<std::string> args{eventName};
    for (auto& a : Flatten(eventValues)) args.push_back(std::move(a));
    ClientCalls::Record(kClient, "sendEvent", std::move(args));
    // The call record gets flat texts and the analytics sink gets key and value pairs. Neither
    // depends on the started flag, so events sent before a start or after a stop are recorded too.
    std::vector<AnalyticsParam> params;
    for (const auto& [k, v] : eventValues) params.push_back({k, v});
    Analytics::Sink().LogEvent(kClient, eventName, params);
}

void AppsFlyer::logAdRevenue(const std::string& monetizationNetwork, int mediationNetwork, const std::string& currency,
                             double revenue, const AppsFlyerValues& additionalParameters) {
    // std::to_string writes six decimals, so a revenue of 0.0123456789 is recorded here as
    // "0.012346". The analytics parameter below keeps the full double.
    std::vector<std::string> args{monetizationNetwork, std::to_string(mediationNetwork), currency, std::to_string(revenue)};
    for (auto& a : Flatten(additionalParameters)) args.push_back(std::move(a));
    ClientCalls::Record(kClient, "logAdRevenue", std::move(args));
    // The ad revenue reaches the record as an event of its own.
    std::vector<AnalyticsParam> params{{"monetization_network", monetizationNetwork},
                                       {"mediation_network", static_cast<int64_t>(mediationNetwork)},
                                       {"currency", currency},
                                       {"revenue", revenue}};
    // Extras follow the four fixed parameters with no check for repeated keys, so an extra named
    // "currency" would be a second entry.
    for (const auto& [k, v] : additionalParameters) params.push_back({k, v});
    Analytics::Sink().LogEvent(kClient, "ad_revenue", params);
}

std::string AppsFlyer::getAppsFlyerId() {
    // Looks in memory first, then in the file, and only then makes an id. A missing, empty or
    // non-text entry counts as absent. The loaded object is changed and saved back whole, so its
    // other entries survive.
    if (S().deviceId.empty()) {
        nlohmann::json state = StandInFiles::Load(kStateFile).value_or(nlohmann::json::object());
        if (state.contains("device_id") && state["device_id"].is_string() && !state["device_id"].get<std::string>().empty()) {
            S().deviceId = state["device_id"].get<std::string>();
        } else {
            S().deviceId = MakeDeviceId();
            state["device_id"] = S().deviceId;
            StandInFiles::Save(kStateFile, state);
        }
    }
    return S().deviceId;
}

void AppsFlyer::AFLog(const std::string& tag, const std::string& text) {
    ClientCalls::Record(kClient, "AFLog", {tag, text});
    if (S().debug) engine::Debug::Log("AppsFlyer " + tag + ": " + text);
}

void AppsFlyer::attributeAndOpenStore(const std::string& appId, const std::string& campaign,
                                      const AppsFlyerValues& parameters) {
    std::vector<std::string> args{appId, campaign};
    for (auto& a : Flatten(parameters)) args.push_back(std::move(a));
    ClientCalls::Record(kClient, "attributeAndOpenStore", std::move(args));
}

void AppsFlyer::recordCrossPromoteImpression(const std::string& appId, const std::string& campaign,
                                             const AppsFlyerValues& parameters) {
    std::vector<std::string> args{appId, campaign};
    for (auto& a : Flatten(parameters)) args.push_back(std::move(a));
    ClientCalls::Record(kClient, "recordCrossPromoteImpression", std::move(args));
}

bool AppsFlyer::started() { return S().started; }
std::optional<AttributionConsent> AppsFlyer::consent() { return S().consent; }
bool AppsFlyer::devKeyGiven() { return S().devKeyGiven; }
// This and customerUserId() return references into the shared state, so the text changes with a
// later setter or Reset. Copy it if it must last.
const std::string& AppsFlyer::appId() { return S().appId; }
const std::string& AppsFlyer::customerUserId() { return S().customerUserId; }

void AppsFlyer::ScriptConversion(std::optional<std::string> data, std::optional<std::string> failure) {
    S().scripted.push_back({std::move(data), std::move(failure)});
}

// The id file is left alone, so the next getAppsFlyerId reads it again.
void AppsFlyer::Reset() { S() = State{}; }

}  // namespace services
