/*
 * Checks that the app's Firebase project matches a looked-up one and that the libraries named in a
 * downloaded JSON list are present, giving a result row for each. Validate runs the steps in
 * order: the Firebase row, the list download unless requiredData already holds one, a
 * validateRequireLib row per library, then the caller's callback. ListReader turns the JSON into
 * LibRequiredData, and the probes ask AndroidBridge for the classes. Requests are owned by
 * requests_, and the callbacks made in Validate hold `this`, so the inspector must outlive them.
 */
#include "sdk/Tool/SdkCheck.h"

#include "platform/engine/Json.h"
#include "platform/engine/Log.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/ServiceSettings.h"
#include "sdk/Network/NetworkManager.h"
#include "sdk/SdkExtensions.h"
#include "sdk/Tool/LoadingIndicator.h"

namespace ZorvanSdk {

using services::AndroidBridge;
using services::BridgeObjectPtr;

namespace {
// Guards making and resetting the instance, not the use of the pointer GetInstance returns.
std::mutex _sLock;
std::unique_ptr<ZorvanSdkInspector>& Slot() {
    static std::unique_ptr<ZorvanSdkInspector> s;
    return s;
}

const char* Flag(bool b) { return b ? "True" : "False"; }

// ---- reading the list ----

struct ListReader {
    // Counts libraries at all levels together: fromJSONArray uses one reader for the whole list,
    // so nested deps use up kMaxRows as well.
    int rows = 0;
    std::string error;

    // A missing or null key gives an empty list. A wrong type throws, and fromJSONArray then
    // rejects the whole list rather than this one entry.
    std::vector<std::string> Names(const nlohmann::json& j, const char* key) {
        std::vector<std::string> out;
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return out;
        if (!it->is_array()) throw std::runtime_error(std::string("\"") + key + "\" is not an array");
        for (const auto& v : *it) {
            if (!v.is_string()) throw std::runtime_error(std::string("\"") + key + "\" holds a non-text item");
            out.push_back(v.get<std::string>());
        }
        return out;
    }

    ClassRequireData Class(const nlohmann::json& j) {
        if (!j.is_object()) throw std::runtime_error("a \"classes\" item is not an object");
        ClassRequireData c;
        // The default covers a missing key only. A name that is present but not a text, null
        // included, makes the JSON library throw, while the field and method names below fall back
        // to "".
        c.name = j.value("name", "");
        if (auto f = j.find("fields"); f != j.end() && !f->is_null()) {
            if (!f->is_array()) throw std::runtime_error("\"fields\" is not an array");
            // The raw JSON is kept for the log line IsClassesExistedFields writes.
            c.fieldsText = f->dump();
            // Items are a text or an object: read through the untyped view.
            for (const auto& item : *f) {
                if (item.is_string()) {
                    // A plain text leaves the type unset. "FOO" becomes {FOO, no type}, while
                    // {"name":"FOO","type":"int"} becomes {FOO, "int"}; an object without a type
                    // gets "". Unset and "" are probed the same way, as an object that must not be
                    // null.
                    c.fields.push_back({item.get<std::string>(), std::nullopt});
                } else if (item.is_object()) {
                    ClassFieldRequireData fd;
                    fd.name = item.contains("name") && item["name"].is_string() ? item["name"].get<std::string>() : "";
                    fd.type = item.contains("type") && item["type"].is_string() ? item["type"].get<std::string>() : "";
                    c.fields.push_back(std::move(fd));
                } else {
                    throw std::runtime_error("a \"fields\" item is neither a text nor an object");
                }
            }
        }
        if (auto m = j.find("methods"); m != j.end() && !m->is_null()) {
            if (!m->is_array()) throw std::runtime_error("\"methods\" is not an array");
            for (const auto& item : *m) {
                if (!item.is_object()) throw std::runtime_error("a \"methods\" item is not an object");
                ClassMethodRequireData md;
                md.name = item.contains("name") && item["name"].is_string() ? item["name"].get<std::string>() : "";
                // Anything but a JSON true, such as 1 or "true", counts as false.
                md.requireContext = item.contains("requireContext") && item["requireContext"].is_boolean() && item["requireContext"].get<bool>();
                md.isBool = item.contains("isBool") && item["isBool"].is_boolean() && item["isBool"].get<bool>();
                c.methods.push_back(std::move(md));
            }
        }
        return c;
    }

    LibRequiredData Lib(const nlohmann::json& j, int depth) {
        // Top-level libraries are at depth 0, so depth kMaxDepth is still accepted and the next
        // level throws. This also bounds the recursion in validateRequireLib and ShowLogValidate.
        if (depth > LibRequiredData::kMaxDepth)
            throw std::runtime_error("deps nested deeper than " + std::to_string(LibRequiredData::kMaxDepth));
        if (!j.is_object()) throw std::runtime_error("an item is not an object");
        // Counted before the test, so exactly kMaxRows libraries pass and the next one throws.
        if (++rows > LibRequiredData::kMaxRows)
            throw std::runtime_error("more than " + std::to_string(LibRequiredData::kMaxRows) + " libraries");
        LibRequiredData lib;
        if (auto n = j.find("name"); n != j.end() && n->is_string()) lib.name = n->get<std::string>();
        lib.classesName = Names(j, "classesName");
        lib.classesNameXOR = Names(j, "classesNameXOR");
        if (auto c = j.find("classes"); c != j.end() && !c->is_null()) {
            if (!c->is_array()) throw std::runtime_error("\"classes\" is not an array");
            for (const auto& item : *c) lib.classes.push_back(Class(item));
        }
        if (auto d = j.find("deps"); d != j.end() && !d->is_null()) {
            if (!d->is_array()) throw std::runtime_error("\"deps\" is not an array");
            for (const auto& item : *d) lib.deps.push_back(Lib(item, depth + 1));
        }
        return lib;
    }
};
}  // namespace

// The result is all or nothing: one bad entry discards the entries read before it and gives
// nullopt. An empty array is a valid list with no libraries, so callers must test the optional and
// not the size. `reason` may be null and is written only on failure.
std::optional<std::vector<LibRequiredData>> LibRequiredData::fromJSONArray(const std::string& text, std::string* reason) {
    auto fail = [&](const std::string& why) -> std::optional<std::vector<LibRequiredData>> {
        if (reason) *reason = why;
        return std::nullopt;
    };
    if (text.size() > kMaxBytes) return fail("larger than " + std::to_string(kMaxBytes) + " bytes");
    // Each library level nests an object in an array.
    engine::JsonParse parsed = engine::ParseJson(text, 2 * (kMaxDepth + 4) + 4);
    if (!parsed.ok()) return fail(parsed.error);
    if (!parsed.value.is_array()) return fail("not a JSON array");
    ListReader r;
    std::vector<LibRequiredData> out;
    try {
        for (const auto& item : parsed.value) out.push_back(r.Lib(item, 0));
    } catch (const std::exception& e) {
        // ListReader reports bad shapes by throwing; the message ends up in the row the tester
        // sees.
        return fail(e.what());
    }
    return out;
}

// ---- instance ----

ZorvanSdkInspector* ZorvanSdkInspector::GetInstance() {
    std::lock_guard<std::mutex> lock(_sLock);
    if (!Slot()) Slot() = std::make_unique<ZorvanSdkInspector>();
    return Slot().get();
}

// Destroys the inspector, so pointers from earlier GetInstance calls are dangling afterwards. The
// next call makes a fresh one with no list kept.
void ZorvanSdkInspector::ResetStatics() {
    std::lock_guard<std::mutex> lock(_sLock);
    Slot().reset();
}

void ZorvanSdkInspector::LogInfo(const std::string& message) { engine::Debug::Log("ZorvanSdkInspector: " + message); }

// Starts a GET and returns its owner. The completion callback holds a raw pointer to the request,
// so the caller must keep the returned object alive until `done` has run; storing it in requests_
// does that.
std::unique_ptr<engine::WebRequest> ZorvanSdkInspector::Send(const std::string& url,
                                                             std::function<void(engine::WebRequest&)> done) {
    auto req = engine::WebRequest::Get(url);
    // The backend client's time-outs: a held answer ends as a failed row, never a spinner for ever.
    req->connectTimeoutMs = ZorvanNetwork::NetworkManager::connectTimeoutSeconds * 1000;
    // The setting is in seconds and the request takes milliseconds: 15 becomes 15000.
    req->timeoutMs = ZorvanNetwork::NetworkManager::timeoutSeconds * 1000;
    // The same limit fromJSONArray applies to the text.
    req->maxBodyBytes = LibRequiredData::kMaxBytes;
    engine::WebRequest* raw = req.get();
    ++requestsSent_;
    req->Send([raw, done = std::move(done)] { done(*raw); });
    return req;
}

void ZorvanSdkInspector::ShowInfo() {
    std::shared_ptr<LoadingIndicator> loading = ShowLoadingIndicator();
    // The lambda's copy of `loading` keeps the spinner object alive until the results arrive.
    Validate([loading](Results results) {
        BuildOverlay(results);
        HideLoadingIndicator(loading);
    });
}

// `done` gets one complete set of rows, at once or after the web answers. With three libraries at
// the top of the list there are four rows; when the list cannot be had there are two, the Firebase
// row and the failure row.
void ZorvanSdkInspector::Validate(std::function<void(Results)> done) {
    GetFirebaseOptions([this, done](LibRequiredDataValidateResult firebase) {
        // Shared, because the download callback may run after this function has returned.
        auto results = std::make_shared<Results>();
        results->push_back(std::move(firebase));
        auto finish = [this, results, done] {
            // Still empty after a failed download or read, so `finish` then adds no library rows.
            if (requiredData)
                for (const LibRequiredData& lib : *requiredData) results->push_back(validateRequireLib(lib));
            done(*results);
        };
        // A list that was read once is reused, so later runs skip the download but probe the
        // classes again.
        if (requiredData) {
            finish();
            return;
        }
        GetRequiredData([this, results, finish](std::optional<std::string> text, std::string error) {
            if (!text) {
                // A tester must tell a failed download from an empty list.
                results->push_back({"Required libraries: list not downloaded (" + error + ")", false, {}});
            } else {
                std::string reason;
                // A failure leaves requiredData empty, so the next Validate downloads again.
                requiredData = LibRequiredData::fromJSONArray(*text, &reason);
                if (!requiredData) {
                    LogInfo("required libraries unreadable: " + reason);
                    results->push_back({"Required libraries: list unreadable (" + reason + ")", false, {}});
                }
            }
            finish();
        });
    });
}

void ZorvanSdkInspector::LogValidate() {
    Validate([](Results results) {
        for (const auto& r : results) ShowLogValidate(r);
    });
}

// Logs a row before its deps, depth first, and goes into the deps even when the row itself failed.
void ZorvanSdkInspector::ShowLogValidate(const LibRequiredDataValidateResult& result) {
    LogInfo("ShowLogValidate " + result.Name + ": " + Flag(result.IsValid));
    for (const auto& d : result.deps) ShowLogValidate(d);
}

// Compares the project id in the app's Firebase options with the one the lookup service gives for
// this application id. If a bridge call throws, the row is reported as failed at once and no
// lookup is sent.
void ZorvanSdkInspector::GetFirebaseOptions(std::function<void(LibRequiredDataValidateResult)> done) {
    LibRequiredDataValidateResult row{"Firebase Google Service", false, {}};
    std::string projectId;
    try {
        auto app = AndroidBridge::FindClass("com.google.firebase.FirebaseApp");
        BridgeObjectPtr instance = app->CallStaticObject("getInstance");
        BridgeObjectPtr options = AndroidBridge::CallObject(instance, "getOptions");
        // No project id becomes "", which the check below counts as a failure.
        projectId = AndroidBridge::CallString(options, "getProjectId").value_or("");
        app->Release();
        LogInfo("GetFirebaseOptions projectId : " + projectId);
    } catch (const std::exception& e) {
        LogInfo(std::string("GetFirebaseOptions err: ") + e.what());
        done(row);
        return;
    }
    // `mutable` lets the lambda fill in its own copy of `row`; the outer one is gone by the time
    // an answer arrives.
    GetGCPProjectOfApp([row, projectId, done](std::optional<std::string> looked) mutable {
        // Two missing values are no match: the check must name a project.
        row.IsValid = looked && !looked->empty() && !projectId.empty() && *looked == projectId;
        done(row);
    });
}

// Passes on the project id the lookup service holds for this app. nullopt means no host is set,
// the request failed or the answer names no project; an empty text means the answer was not of the
// expected shape. GetFirebaseOptions counts both as no match. Without a host, `done` runs before
// this function returns.
void ZorvanSdkInspector::GetGCPProjectOfApp(std::function<void(std::optional<std::string>)> done) {
    const std::string host = services::Services::Settings().sdkInspectorLookupHost;
    if (host.empty()) {
        LogInfo("GetGCPProjectOfApp Get Error: sdk_inspector_lookup_host address not set");
        done(std::nullopt);
        return;
    }
    const std::string url = host + "/public/gcp/project_id?app_id=" +
                            SdkExtenstions::PercentEncode(services::DeviceInfo::ApplicationIdentifier());
    LogInfo("GetGCPProjectOfApp url: " + url);
    requests_.push_back(Send(url, [done](engine::WebRequest& req) {
        if (req.result() == engine::WebRequestResult::ConnectionError || req.result() == engine::WebRequestResult::ProtocolError ||
            req.result() == engine::WebRequestResult::DataProcessingError) {
            LogInfo("GetGCPProjectOfApp Get Error: " + req.error());
            done(std::nullopt);
            return;
        }
        engine::JsonParse parsed = engine::ParseJson(req.text());
        if (!parsed.ok() || !parsed.value.is_object()) {
            LogInfo("GetGCPProjectOfApp err: " + (parsed.ok() ? std::string("the answer is not a JSON object") : parsed.error));
            // Not nullopt: the service did answer, but with something unreadable.
            done(std::string());
            return;
        }
        auto it = parsed.value.find("gcloud_proj_id");
        if (it == parsed.value.end() || it->is_null()) {
            done(std::nullopt);
            return;
        }
        if (!it->is_string()) {
            LogInfo("GetGCPProjectOfApp err: \"gcloud_proj_id\" is not a text");
            done(std::string());
            return;
        }
        done(it->get<std::string>());
    }));
}

// Passes on the raw list text with an empty error, or nullopt with the reason. The text is not
// parsed here, so Validate can tell a failed download from an unreadable list. Without a prefix,
// `done` runs before this function returns.
void ZorvanSdkInspector::GetRequiredData(std::function<void(std::optional<std::string>, std::string)> done) {
    const std::string prefix = services::Services::Settings().sdkInspectorStoragePrefix;
    if (prefix.empty()) {
        engine::Debug::LogError("Error: sdk_inspector_storage_prefix address not set");
        done(std::nullopt, "sdk_inspector_storage_prefix address not set");
        return;
    }
    // The object name is already encoded.
    requests_.push_back(Send(prefix + kListObject + "?alt=media", [done](engine::WebRequest& req) {
        if (req.result() != engine::WebRequestResult::Success) {
            engine::Debug::LogError("Error: " + req.error());
            done(std::nullopt, req.error());
            return;
        }
        done(req.text(), "");
    }));
}

// ---- probes ----

BridgeObjectPtr ZorvanSdkInspector::getAndroidContext() {
    // A bridge failure becomes a null activity rather than a throw; IsClassesExistedFields still
    // passes that null on to the method it probes.
    try {
        auto player = AndroidBridge::FindClass("curbside.host.Player");
        BridgeObjectPtr activity = player->GetStaticObject("currentActivity");
        player->Release();
        return activity;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// True when every named class is found; a bridge exception counts as not found. An empty list
// gives true, which is why validateRequireLib tests for empty lists before it calls this.
bool ZorvanSdkInspector::IsClassesNameExisted(const std::vector<std::string>& names) {
    try {
        for (const std::string& n : names) {
            auto cls = AndroidBridge::FindClass(n);
            const bool present = cls->RawClass() != 0;
            cls->Release();
            if (!present) return false;
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// True when every field and method of every class passes; the first failure ends the check, so
// later entries are neither probed nor logged. Fields are judged by their value, not just by being
// there.
bool ZorvanSdkInspector::IsClassesExistedFields(const std::vector<ClassRequireData>& classes) {
    for (const ClassRequireData& c : classes) {
        LogInfo("IsClassesExistedFields: " + c.name + " , " + c.fieldsText);
        // Released by the handle on every path, the early failures included.
        std::unique_ptr<services::BridgeClassHandle> cls;
        try {
            cls = AndroidBridge::FindClass(c.name);
            if (cls->RawClass() == 0) return false;
            for (const ClassFieldRequireData& f : c.fields) {
                if (!f.type) {
                    const bool missing = cls->GetStaticObject(f.name) == nullptr;
                    // The last flag is `missing`, so True in this line means the field was not
                    // found. The method lines further down log the outcome, where True means
                    // success.
                    LogInfo("IsClassesExistedFields: " + c.name + " , " + f.name + " , " + Flag(missing));
                    if (missing) return false;
                    continue;
                }
                LogInfo("IsClassesExistedFields: " + c.name + ", name: " + f.name + ", type: " + *f.type);
                bool ok = true;
                // The value must be more than a default: a string must not be empty, a bool must
                // be true and an int must not be 0. An int field that exists and holds 0 therefore
                // fails the whole check.
                if (*f.type == "string") {
                    auto t = cls->GetStaticString(f.name);
                    ok = t && !t->empty();
                } else if (*f.type == "bool") {
                    ok = cls->GetStaticBool(f.name);
                } else if (*f.type == "int") {
                    ok = cls->GetStaticInt(f.name) != 0;
                } else if (!f.type->empty()) {
                    // For any other type name the field just has to hold an object; the name
                    // itself is not compared with the object's class.
                    ok = cls->GetStaticObject(f.name) != nullptr;
                } else {
                    const bool missing = cls->GetStaticObject(f.name) == nullptr;
                    LogInfo("IsClassesExistedFields: " + c.name + " , " + f.name + " , " + Flag(missing));
                    ok = !missing;
                }
                if (!ok) return false;
            }
            for (const ClassMethodRequireData& m : c.methods) {
                LogInfo("IsClassesExistedMethods: " + c.name + " , " + m.name + " , " + Flag(m.requireContext) + " , " +
                        Flag(m.isBool));
                bool outcome = false;
                // The activity is passed as the method's argument. A bool method must return true,
                // any other must return an object that is not null.
                if (m.requireContext) {
                    // A throw here fails the whole entry through the handler below.
                    BridgeObjectPtr activity = getAndroidContext();
                    outcome = m.isBool ? cls->CallStaticBool(m.name, &activity) : cls->CallStaticObject(m.name, &activity) != nullptr;
                } else {
                    // Caught here so that the outcome line below is still logged for this method;
                    // the check then fails as it would through the outer handler.
                    try {
                        outcome = m.isBool ? cls->CallStaticBool(m.name) : cls->CallStaticObject(m.name) != nullptr;
                    } catch (const std::exception& e) {
                        LogInfo(std::string("IsClassesExistedMethods err: ") + e.what());
                        outcome = false;
                    }
                }
                LogInfo("IsClassesExistedMethods: " + c.name + " , " + m.name + " , " + Flag(m.requireContext) + " , " +
                        Flag(outcome));
                if (!outcome) return false;
            }
            cls->Release();
        } catch (const std::exception& e) {
            LogInfo(std::string("IsClassesExistedMethods err: ") + e.what());
            return false;
        }
    }
    return true;
}

// Judges a library by the most detailed data it has: `classes` when there are any, otherwise the
// class names. With neither, the row stays invalid, so an entry that only groups deps shows as
// failed.
LibRequiredDataValidateResult ZorvanSdkInspector::validateRequireLib(const LibRequiredData& lib) {
    LibRequiredDataValidateResult row{lib.name, false, {}};
    if (!lib.classes.empty()) {
        row.IsValid = IsClassesExistedFields(lib.classes);
    } else if (!lib.classesName.empty()) {
        // With both lists, exactly one must be fully present. For classesName [A, B] and
        // classesNameXOR [C]: A and B without C pass, C without B passes, all three fail and none
        // of them fails.
        if (!lib.classesNameXOR.empty())
            row.IsValid = IsClassesNameExisted(lib.classesName) != IsClassesNameExisted(lib.classesNameXOR);
        else
            row.IsValid = IsClassesNameExisted(lib.classesName);
    }
    // Deps are checked whatever the parent's result, and their results do not change the parent's
    // IsValid.
    for (const LibRequiredData& d : lib.deps) row.deps.push_back(validateRequireLib(d));
    return row;
}

}  // namespace ZorvanSdk
