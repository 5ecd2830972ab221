/*
 * Starts the attribution client and carries its conversion data over to Firebase. Register sets
 * identity, consent and start, then leaves two routines running: one marks the service
 * initialized, the other passes the user id on. The client later calls back with conversion text,
 * and each delivery starts its own ConversionRoutine, which waits for Firebase, builds a trimmed
 * parameter list for a single event, and separately builds a property set that is compared with
 * the saved one. Preferences hold the state that outlives a session: the user id, the flag for the
 * event already sent, and the last property set.
 */
#include "sdk/Services/AppFlyerController.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/services/Firebase.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/StandIns.h"
#include "sdk/QuabeSerializationExtensions.h"
#include "sdk/Services/UIDebugLog.h"
#include "sdk/tracking_module/ZorvanAnalyticTracker.h"

namespace ZorvanSdk {

using engine::Debug;
using engine::PlayerPrefs;
using nlohmann::ordered_json;

namespace {
constexpr const char* kLastProperties = "last_conversation_set_user_property";
constexpr const char* kAdvertisingId = "advertising_id";
constexpr size_t kMaxValueLength = 100;
constexpr size_t kMaxEntries = 25;

// Characters, not bytes, as the client counts them.
size_t Length(const std::string& text) {
    // Bytes of the form 10xxxxxx continue a character and are skipped, so "₫200" is six bytes but
    // counts as 4.
    size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

// Strings as they are, numbers and booleans as their JSON text, objects and arrays as
// compact JSON.
std::string ValueText(const ordered_json& v) {
    if (v.is_string()) return v.get<std::string>();
    // The replace handler turns invalid UTF-8 into U+FFFD; the default handler would throw here.
    return v.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}
}  // namespace

// ---- DictStringString2 ----

bool DictStringString2::Exist(const std::string& key) const { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

std::string DictStringString2::Get(const std::string& key) const {
    // Both lists are public, so loops stop at the shorter one and a key without a value counts as
    // not found.
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i)
        if (keys[i] == key) return values[i];
    Debug::LogError("not found");
    return "";
}

void DictStringString2::Set(const std::string& key, const std::string& value) {
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i)
        if (keys[i] == key) {
            values[i] = value;
            return;
        }
    // New pairs go to the end of both lists together, which keeps the indexes paired and makes
    // insertion order part of GetString's result.
    keys.push_back(key);
    values.push_back(value);
}

std::string DictStringString2::GetString() const {
    std::string out;
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i) {
        if (i) out += ",";
        out += keys[i] + ":" + values[i];
    }
    return out;
}

// Compares by key, not by position: a=1,b=2 equals b=2,a=1. GetString gives different texts for
// those two maps.
bool DictStringString2::Equal(const DictStringString2& other) const {
    if (Count() != other.Count()) return false;
    for (size_t i = 0; i < other.keys.size() && i < other.values.size(); ++i) {
        auto at = std::find(keys.begin(), keys.end(), other.keys[i]);
        if (at == keys.end()) return false;
        const size_t j = static_cast<size_t>(at - keys.begin());
        if (j >= values.size() || values[j] != other.values[i]) return false;
    }
    return true;
}

std::string DictStringString2::ToJson() const {
    return ordered_json{{"keys", keys}, {"values", values}}.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

std::optional<DictStringString2> DictStringString2::FromJson(const std::string& text) {
    std::optional<ordered_json> j = services::ParseOrderedJson(text);
    if (!j || !j->is_object()) return std::nullopt;
    auto k = j->find("keys");
    auto v = j->find("values");
    // Lists of unequal length are rejected because a key could no longer be paired with its value.
    // Two empty lists are valid and give an empty map, which is not the same result as nullopt.
    if (k == j->end() || v == j->end() || !k->is_array() || !v->is_array() || k->size() != v->size()) return std::nullopt;
    DictStringString2 d;
    for (size_t i = 0; i < k->size(); ++i) {
        if (!(*k)[i].is_string() || !(*v)[i].is_string()) return std::nullopt;
        d.keys.push_back((*k)[i].get<std::string>());
        d.values.push_back((*v)[i].get<std::string>());
    }
    return d;
}

// ---- Parameter ----

AppFlyerController::Parameter::Parameter(const std::string& name, const std::string& value, int order_)
    : Param{name, value}, order(order_), log(name + "=" + (name == kAdvertisingId ? std::string("<hidden>") : value)) {}

// ---- preferences ----

std::string AppFlyerController::CustomerUserId() {
    // The id is generated only while the preference is missing, so one stored earlier through
    // SetCustomerUserId is kept and later reads return the same text.
    if (!PlayerPrefs::HasKey("CustomerUserId")) PlayerPrefs::SetString("CustomerUserId", Util::generateZorvanVeskUserID());
    return PlayerPrefs::GetString("CustomerUserId", "");
}

void AppFlyerController::SetCustomerUserId(const std::string& id) { PlayerPrefs::SetString("CustomerUserId", id); }

bool AppFlyerController::ConversionLogged() { return PlayerPrefs::GetInt("ConversionLogged", 0) == 1; }

void AppFlyerController::SetConversionLogged(bool logged) { PlayerPrefs::SetInt("ConversionLogged", logged ? 1 : 0); }

// ---- the client ----

void AppFlyerController::Register() {
    using services::AppsFlyer;
    // The user id goes in before startSDK so that the client's first reports already carry it.
    // Consent is also set before the start, since it governs what the client may send from then
    // on.
    AppsFlyer::setCustomerUserId(CustomerUserId());
    AppsFlyer::setIsDebug(isDebug);
    AppsFlyer::initSDK(QuabeSerializationExtensions::RemoveWhiteSpace(devKey),
                       QuabeSerializationExtensions::RemoveWhiteSpace(appID_GP), this, LifeToken());
    // What the player agreed to comes from the services settings: nothing asks yet.
    AppsFlyer::setConsentData(services::Services::Settings().consent);
    AppsFlyer::startSDK();
    StartCoroutine("InitializedLater", InitializedLater());
    StartCoroutine("UserIdRoutine", UserIdRoutine());
}

engine::Routine AppFlyerController::InitializedLater() {
    // Initialized is set by elapsed time alone; it does not depend on an answer from the client or
    // on conversion data arriving.
    co_await engine::WaitForSeconds(2.0);
    SetInitialized(true);
}

engine::Routine AppFlyerController::UserIdRoutine() {
    while (!ZorvanAnalyticTracker::FirebaseReady) co_await engine::NextFrame{};
    // The id is read after the waits, so a SetCustomerUserId call made in the meantime still
    // reaches both Analytics and Crashlytics.
    co_await engine::WaitForSeconds(3.0);
    const std::string id = CustomerUserId();
    services::FirebaseAnalytics::SetUserId(id);
    services::Crashlytics::SetUserId(id);
}

std::string AppFlyerController::GetUserId() { return services::AppsFlyer::getAppsFlyerId(); }

void AppFlyerController::SendEvent(const std::string& eventName, const services::AttributionValues& eventValues) {
    services::AppsFlyer::sendEvent(eventName, eventValues);
}

void AppFlyerController::ReloadGdprConsent() {
    // The client is stopped while the new consent is put in place, then released and started
    // again. Settings are read afresh on this call, so they must already hold the new choice.
    services::AppsFlyer::stopSDK(true);
    services::AppsFlyer::setConsentData(services::Services::Settings().consent);
    services::AppsFlyer::stopSDK(false);
    services::AppsFlyer::startSDK();
}

// Lower numbers are kept first when ConversionRoutine trims its list. Exact names are tested
// before prefixes: "af_status" gives 0, "af_sub1" gives 1 by prefix, "match_type" gives 2. A key
// that matches no rule also gives 0, so unfamiliar keys rank with the most important ones.
int AppFlyerController::GetPrior(const std::string& key) {
    static const char* const kFirst[] = {"click_time ", "af_status", "media_source", "campaign_id", "campaign",
                                         "advertising_id", "adgroup_id", "is_retargeting", "retargeting_conversion_type",
                                         "engmnt_source", "ts", "channel", "adset", "adset_id", "ad", "ad_id", "ad_type",
                                         "dma"};
    static const char* const kPrefixes[] = {"af_sub", "iscache", "af_r", "is_universal_link", "af_click_lookback",
                                            "is_incentivized"};
    static const char* const kLast[] = {"clickid", "match_type", "is_branded_link", "af_r", "http_referrer "};
    for (const char* k : kFirst)
        if (key == k) return 0;
    for (const char* p : kPrefixes)
        if (key.rfind(p, 0) == 0) return 1;
    for (const char* k : kLast)
        if (key == k) return 2;
    return 0;
}

// ---- listener callbacks ----

std::string AppFlyerController::ForLog(const std::string& conversionData) {
    std::optional<ordered_json> j = services::ParseOrderedJson(conversionData);
    if (!j || !j->is_object() || !j->contains(kAdvertisingId)) return conversionData;
    (*j)[kAdvertisingId] = "<hidden>";
    // The object is written out again in compact form, with its key order kept, so spacing may
    // differ from the received text.
    return j->dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

void AppFlyerController::onConversionDataSuccess(const std::string& conversionData) {
    const std::string shown = ForLog(conversionData);
    services::AppsFlyer::AFLog("didReceiveConversionData", shown);
    Debug::Log("quabe first conversionData: " + shown);
    // The routine gets the unmasked text because it needs the real values for Firebase; the masked
    // copy is for the log lines above.
    StartCoroutine(ConversionRoutine(conversionData));
}

void AppFlyerController::onConversionDataFail(const std::string& error) {
    services::AppsFlyer::AFLog("didReceiveConversionDataWithError", error);
}

void AppFlyerController::onAppOpenAttribution(const std::string& attributionData) {
    services::AppsFlyer::AFLog("onAppOpenAttribution", attributionData);
}

void AppFlyerController::onAppOpenAttributionFailure(const std::string& error) {
    services::AppsFlyer::AFLog("onAppOpenAttributionFailure", error);
}

// ---- conversion data ----

DictStringString2 AppFlyerController::PropertySet(const ordered_json& object) const {
    // The set follows the key order of the received object, not that of _updateProperty. A null
    // value is kept as the text "null", whereas the event entries drop nulls, and the event's
    // length limit is not applied here.
    DictStringString2 set;
    auto take = [&](const std::string& key, const ordered_json& v) { set.Set(key, v.is_null() ? "null" : ValueText(v)); };
    for (auto it = object.begin(); it != object.end(); ++it)
        if (std::find(_updateProperty.begin(), _updateProperty.end(), it.key()) != _updateProperty.end())
            take(it.key(), it.value());
    // af_c_id stands in for the campaign id when the campaign_id key is absent. A campaign_id that
    // is present but null still counts as present.
    if (!object.contains("campaign_id"))
        if (auto c = object.find("af_c_id"); c != object.end()) take("af_c_id", *c);
    return set;
}

// The text is taken by value because the coroutine outlives the callback whose string reference it
// was started from.
engine::Routine AppFlyerController::ConversionRoutine(std::string data) {
    while (!ZorvanAnalyticTracker::FirebaseReady) co_await engine::NextFrame{};
    co_await engine::WaitForSeconds(3.0);
    Debug::Log("quabe: ConversionDataSuccess" + ForLog(data));

    std::optional<ordered_json> object = services::ParseOrderedJson(data);
    // Nothing has been logged to Firebase or saved at this point, so unreadable text leaves the
    // flag and the stored set as they were.
    if (!object || !object->is_object()) {
        Debug::LogError(gameObject()->name() + " obj2 == null");
        co_return;
    }

    std::vector<Parameter> entries;
    for (auto it = object->begin(); it != object->end(); ++it) {
        if (it.value().is_null()) continue;
        std::string text = ValueText(it.value());
        // Overlong values are dropped whole rather than cut: 100 characters pass, 101 do not.
        if (Length(text) > kMaxValueLength) continue;
        entries.emplace_back(it.key(), text, GetPrior(it.key()));
    }
    // Sorting must come before the cut, so that the entries removed are those of lowest priority.
    // Being stable, the sort keeps arrival order within one priority. With 20 entries of order 0,
    // 4 of order 1 and 6 of order 2, the cut to 25 keeps just the first order 2 entry.
    std::stable_sort(entries.begin(), entries.end(), [](const Parameter& a, const Parameter& b) { return a.order < b.order; });
    if (entries.size() > kMaxEntries) entries.erase(entries.begin() + kMaxEntries, entries.end());

    std::string logs;
    // Joins the prepared log texts, not the parameters, because those texts already have the
    // advertising id masked.
    for (size_t i = 0; i < entries.size(); ++i) logs += (i ? "," : "") + entries[i].log;
    Debug::Log("quabe: " + logs);

    // The flag is a preference, so the event is not repeated in later sessions. It is set even if
    // every entry was filtered out and the event had no parameters.
    if (!ConversionLogged()) {
        std::vector<services::AnalyticsParam> params;
        for (const Parameter& p : entries) params.push_back(p.Param);
        services::FirebaseAnalytics::LogEvent("af_conversion_data", params);
        SetConversionLogged(true);
    }

    std::optional<DictStringString2> last;
    const std::string lastText = PlayerPrefs::GetString(kLastProperties, "");
    if (!lastText.empty()) {
        // Unreadable saved text leaves `last` empty, so the current set is treated as new and
        // replaces it below.
        last = DictStringString2::FromJson(lastText);
        if (!last) Debug::LogWarning(std::string(kLastProperties) + " is not readable; taken as absent");
    }
    const DictStringString2 current = PropertySet(*object);
    UIDebugLog::Log("quabe setDict " + current.GetString(), false, LogType::Service);
    if (last) UIDebugLog::Log("quabe last = " + last->GetString(), false, LogType::Service);

    // An empty current set ends here and leaves the saved one alone. The comparison uses
    // GetString, so order matters: "campaign:a,af_ad:b" followed by "af_ad:b,campaign:a" counts as
    // a change. An empty saved set is treated like none at all.
    if (current.Count() == 0 || (last && last->Count() > 0 && last->GetString() == current.GetString())) {
        UIDebugLog::Log("quabe no conversation data changed", false, LogType::Service);
        co_return;
    }
    UIDebugLog::Log("quabe ConversionDataSuccess set user property", false, LogType::Service);
    services::FirebaseAnalytics::LogEvent("sdk_tracking", {{"data", "af_conversion_data"}, {"type", "update"}});
    // The whole set is saved and sent even if a single value changed. It is saved as JSON, which
    // keeps keys and values apart even when they contain ":" or ",".
    PlayerPrefs::SetString(kLastProperties, current.ToJson());
    for (size_t i = 0; i < current.keys.size(); ++i) services::FirebaseAnalytics::SetUserProperty(current.keys[i], current.values[i]);
}

}  // namespace ZorvanSdk
