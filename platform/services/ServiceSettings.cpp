#include "platform/services/ServiceSettings.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/engine/Json.h"
#include "platform/engine/Log.h"
#include "platform/engine/WebRequest.h"
#include "platform/services/StandIns.h"

namespace services {

namespace {
ServiceSettings& Current() {
    static ServiceSettings settings;
    return settings;
}

constexpr const char* kStatusNames[] = {"Available",
                                        "UnavailableDisabled",
                                        "UnavailableInvalid",
                                        "UnavilableMissing",
                                        "UnavailablePermission",
                                        "UnavailableUpdaterequired",
                                        "UnavailableUpdating",
                                        "UnavailableOther"};

// Reads one section's fields, reporting each that has the wrong kind or value.
class Reader {
public:
    Reader(const nlohmann::json& root, const char* section, const std::string& source)
        : source_(source), section_(section) {
        if (!root.contains(section)) return;
        const auto& s = root[section];
        if (s.is_object())
            obj_ = &s;
        else
            Bad(section_, "is not an object");
    }

    void Text(const char* key, std::string& out) {
        const nlohmann::json* v = Find(key);
        if (!v || v->is_null()) return;
        if (v->is_string())
            out = v->get<std::string>();
        else
            Bad(Name(key), "is not a text");  // the value itself may be a secret: never shown
    }
    void Flag(const nlohmann::json& obj, const std::string& name, const char* key, bool& out) {
        if (!obj.contains(key)) return;
        if (obj[key].is_boolean())
            out = obj[key].get<bool>();
        else
            Bad(name + "." + key, "is not true or false");
    }
    void Consent(AttributionConsent& out) {
        const nlohmann::json* v = Find("consent");
        if (!v || v->is_null()) return;
        if (!v->is_object()) {
            Bad(Name("consent"), "is not an object");
            return;
        }
        Flag(*v, Name("consent"), "gdpr_subject", out.isUserSubjectToGDPR);
        Flag(*v, Name("consent"), "data_usage", out.hasConsentForDataUsage);
        Flag(*v, Name("consent"), "ad_personalization", out.hasConsentForAdsPersonalization);
    }
    void Status(const char* key, DependencyStatus& out) {
        Named(key, out, DependencyStatusByName, "names no dependency status");
    }
    void Outcome(const char* key, TaskOutcome& out) {
        Named(key, out, TaskOutcomeByName, "is not success, failure, cancel or no_answer");
    }
    // A JSON object is handed on as its compact text, a text as it is.
    void Conversion(const char* key, std::optional<std::string>& out) {
        const nlohmann::json* v = Find(key);
        if (!v || v->is_null()) return;
        if (v->is_string())
            out = v->get<std::string>();
        else
            out = v->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    void InitOutcome(const char* key, bool& fails) {
        const nlohmann::json* v = Find(key);
        if (!v || v->is_null()) return;
        const std::string s = v->is_string() ? v->get<std::string>() : "";
        if (s == "success" || s == "failure")
            fails = s == "failure";
        else
            Bad(Name(key), "is not success or failure (" + engine::JsonQuote(*v, 40) + ")");
    }

private:
    // A text naming one value of E, as byName reads it.
    template <typename E>
    void Named(const char* key, E& out, std::optional<E> (*byName)(const std::string&), const char* wrong) {
        const nlohmann::json* v = Find(key);
        if (!v || v->is_null()) return;
        auto e = v->is_string() ? byName(v->get<std::string>()) : std::nullopt;
        if (e)
            out = *e;
        else
            Bad(Name(key), std::string(wrong) + " (" + engine::JsonQuote(*v, 40) + ")");
    }
    const nlohmann::json* Find(const char* key) const {
        if (!obj_ || !obj_->contains(key)) return nullptr;
        return &(*obj_)[key];
    }
    std::string Name(const char* key) const { return section_ + "." + key; }
    void Bad(const std::string& what, const std::string& why) const {
        engine::Debug::LogWarning("services settings " + source_ + ": " + what + " " + why + "; using the built-in default");
    }

    std::string source_;
    std::string section_;
    const nlohmann::json* obj_ = nullptr;
};
}  // namespace

const char* ToString(DependencyStatus s) {
    const int i = static_cast<int>(s);
    return i >= 0 && i < static_cast<int>(std::size(kStatusNames)) ? kStatusNames[i] : "UnavailableOther";
}

std::optional<DependencyStatus> DependencyStatusByName(const std::string& name) {
    for (size_t i = 0; i < std::size(kStatusNames); ++i)
        if (name == kStatusNames[i]) return static_cast<DependencyStatus>(i);
    return std::nullopt;
}

const ServiceSettings& Services::Settings() { return Current(); }

void Services::SetSettings(ServiceSettings settings) { Current() = std::move(settings); }

void Services::Reset() { Current() = ServiceSettings{}; }

bool Services::LoadFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        Reset();
        engine::Debug::LogError("services settings: " + file.string() + " is a directory; using the built-in defaults");
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Reset();
        engine::Debug::LogError("services settings: cannot open " + file.string() + "; using the built-in defaults");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadJson(text.str(), file.string());
}

bool Services::LoadJson(const std::string& text, const std::string& sourceName) {
    Reset();
    engine::JsonParse parsed = engine::ParseJson(text);
    if (!parsed.ok() || !parsed.value.is_object()) {
        engine::Debug::LogError("services settings: " + sourceName + ": " +
                                (parsed.ok() ? std::string("is not a JSON object") : parsed.error) +
                                "; using the built-in defaults");
        return false;
    }
    const nlohmann::json* j = &parsed.value;
    ServiceSettings s;
    Reader af(*j, "appsflyer", sourceName);
    af.Text("dev_key", s.appsFlyerDevKey);
    af.Text("store_id", s.appsFlyerStoreId);
    af.Consent(s.consent);
    af.Conversion("conversion_data", s.conversionData);
    // An object keeps the key order the file gives it: the client hands it on so.
    if (s.conversionData && (*j)["appsflyer"]["conversion_data"].is_object())
        if (std::optional<nlohmann::ordered_json> ordered = ParseOrderedJson(text))
            s.conversionData = (*ordered)["appsflyer"]["conversion_data"].dump(-1, ' ', false,
                                                                              nlohmann::ordered_json::error_handler_t::replace);
    af.Conversion("conversion_failure", s.conversionFailure);
    Reader fb(*j, "facebook", sourceName);
    fb.Text("app_id", s.facebookAppId);
    fb.InitOutcome("initialize", s.facebookInitFails);
    Reader fire(*j, "firebase", sourceName);
    fire.Text("project_id", s.firebaseProjectId);
    fire.Status("dependency_status", s.dependencyStatus);
    fire.Outcome("installations_id", s.installationsId);
    fire.Outcome("analytics_instance_id", s.analyticsInstanceId);
    for (auto [key, target] : {std::pair{"sdk_inspector_lookup_host", &s.sdkInspectorLookupHost},
                               std::pair{"sdk_inspector_storage_prefix", &s.sdkInspectorStoragePrefix},
                               std::pair{"cheat_access_code", &s.cheatAccessCode}}) {
        if (!j->contains(key)) continue;
        if ((*j)[key].is_string())
            *target = (*j)[key].get<std::string>();
        else  // the value is never echoed: the access code is a secret
            engine::Debug::LogWarning("services settings " + sourceName + ": " + key + " is not a text; using the built-in default");
    }
    // Top-level texts. The backend host is checked where it is used; the key is
    // never shown in a line.
    for (auto [key, out] : {std::pair<const char*, std::string*>{"store_host", &s.storeHost},
                            {"backend_host", &s.backendHost},
                            {"backend_public_key", &s.backendPublicKey}}) {
        auto it = j->find(key);
        if (it == j->end() || it->is_null()) continue;
        if (it->is_string())
            *out = it->get<std::string>();
        else
            engine::Debug::LogWarning("services settings " + sourceName + ": " + key + " is not a text; using the built-in default");
    }
    // The policy page is opened as given: https only.
    if (auto it = j->find("policy_url"); it != j->end() && !it->is_null()) {
        if (it->is_string() && engine::WebRequest::CheckUrl(it->get<std::string>()).empty())
            s.policyUrl = it->get<std::string>();
        else
            engine::Debug::LogWarning("services settings " + sourceName + ": policy_url is not an https address; ignored");
    }
    if (j->contains("time_api_url") && !(*j)["time_api_url"].is_null()) {
        const nlohmann::json& v = (*j)["time_api_url"];
        const std::string why = v.is_string() ? engine::WebRequest::CheckUrl(v.get<std::string>()) : "is not a text";
        if (why.empty())
            s.timeApiUrl = v.get<std::string>();
        else
            engine::Debug::LogWarning("services settings " + sourceName + ": time_api_url " + why +
                                      "; using the built-in default");
    }
    if (j->contains("ads")) s.ads = ParseAdsSettings((*j)["ads"]);
    Current() = std::move(s);
    return true;
}

// ---- task outcomes (shared by the stand-ins) ----

const char* ToString(TaskOutcome o) {
    switch (o) {
        case TaskOutcome::Success: return "success";
        case TaskOutcome::Failure: return "failure";
        case TaskOutcome::Cancel: return "cancel";
        case TaskOutcome::NoAnswer: return "no_answer";
    }
    return "success";
}

std::optional<TaskOutcome> TaskOutcomeByName(const std::string& name) {
    for (TaskOutcome o : {TaskOutcome::Success, TaskOutcome::Failure, TaskOutcome::Cancel, TaskOutcome::NoAnswer})
        if (name == ToString(o)) return o;
    return std::nullopt;
}

}  // namespace services
