/*
 * Answers Java-style static field reads and method calls from a scripted table of classes.
 * LoadJson or SetClass fills the table, and FindClass hands out a handle that points into it. Each
 * read or call through the handle logs itself, looks up its entry and returns the scripted value
 * or throws BridgeError. Objects returned this way carry their own scripted answers, which
 * CallObject and CallString read. Table, log, open-handle count and next raw id live in one
 * process-wide State.
 */
#include "platform/services/AndroidBridge.h"

#include "platform/engine/Json.h"
#include "platform/engine/Log.h"
#include "platform/services/ServiceSettings.h"

namespace services {

namespace {
struct State {
    // Handles keep pointers to these entries. A std::map leaves its entries in place while others
    // are added, and SetClass on an existing name assigns into the same entry, so an open handle
    // then sees the new content.
    std::map<std::string, BridgeClass> classes;
    std::vector<std::string> calls;
    int open = 0;
    long nextRaw = 1;
};
State& S() {
    static State s;
    return s;
}
// Lookups and calls are logged before they are resolved, so one that throws still appears in the
// list.
void Record(std::string line) { S().calls.push_back(std::move(line)); }
}  // namespace

// ---- handle ----

BridgeClassHandle::BridgeClassHandle(std::string name, const BridgeClass* cls, long raw)
    : name_(std::move(name)), cls_(cls), raw_(raw) {
    ++S().open;
}

BridgeClassHandle::~BridgeClassHandle() { Release(); }

void BridgeClassHandle::Release() {
    // An explicit Release followed by the destructor lowers the count and logs the release only
    // once.
    if (!open_) return;
    open_ = false;
    --S().open;
    Record("Release " + name_);
}

// The scripted error is tested before the type, so a field set up to fail throws its own message
// whichever type is asked for. The returned reference points into the class table.
const BridgeField& BridgeClassHandle::Field(const std::string& field, BridgeField::Type want) const {
    auto it = cls_->fields.find(field);
    if (it == cls_->fields.end()) throw BridgeError("java.lang.NoSuchFieldError: no static field " + field + " in " + name_);
    if (!it->second.error.empty()) throw BridgeError(it->second.error);
    if (it->second.type != want)
        throw BridgeError("java.lang.NoSuchFieldError: static field " + field + " in " + name_ + " has another type");
    return it->second;
}

BridgeObjectPtr BridgeClassHandle::GetStaticObject(const std::string& field) const {
    Record("GetStatic<object> " + name_ + "." + field);
    auto it = cls_->fields.find(field);
    // Any field reads as an object; a text or a number is a boxed one.
    if (it != cls_->fields.end() && it->second.error.empty() && it->second.type != BridgeField::Type::Object) {
        // A text field without a text reads as a Java null, so there is nothing to box.
        if (it->second.type == BridgeField::Type::Text && !it->second.text) return nullptr;
        return std::make_shared<BridgeObject>();
    }
    // What is left is a field of object type, or a missing or failing one, for which Field throws.
    return Field(field, BridgeField::Type::Object).object;
}

std::optional<std::string> BridgeClassHandle::GetStaticString(const std::string& field) const {
    Record("GetStatic<string> " + name_ + "." + field);
    return Field(field, BridgeField::Type::Text).text;
}

bool BridgeClassHandle::GetStaticBool(const std::string& field) const {
    Record("GetStatic<bool> " + name_ + "." + field);
    return Field(field, BridgeField::Type::Bool).flag;
}

int BridgeClassHandle::GetStaticInt(const std::string& field) const {
    Record("GetStatic<int> " + name_ + "." + field);
    return Field(field, BridgeField::Type::Int).number;
}

const BridgeMethod& BridgeClassHandle::Method(const std::string& method, bool withActivity) const {
    auto it = cls_->methods.find(method);
    // Taking an activity is part of the signature: a method scripted with one and called without
    // it counts as missing, and the reverse.
    if (it == cls_->methods.end() || it->second.takesActivity != withActivity)
        throw BridgeError("java.lang.NoSuchMethodError: no static method " + method + " in " + name_);
    if (!it->second.error.empty()) throw BridgeError(it->second.error);
    return it->second;
}

// Only whether the activity pointer is given matters. A pointer to a null object still selects the
// "(activity)" form, and the object itself is not looked at.
bool BridgeClassHandle::CallStaticBool(const std::string& method, const BridgeObjectPtr* activity) const {
    Record("CallStatic<bool> " + name_ + "." + method + (activity ? "(activity)" : "()"));
    const BridgeMethod& m = Method(method, activity != nullptr);
    if (!m.returnsBool) throw BridgeError("java.lang.NoSuchMethodError: " + method + " in " + name_ + " returns no bool");
    return m.flag;
}

BridgeObjectPtr BridgeClassHandle::CallStaticObject(const std::string& method, const BridgeObjectPtr* activity) const {
    Record("CallStatic<object> " + name_ + "." + method + (activity ? "(activity)" : "()"));
    const BridgeMethod& m = Method(method, activity != nullptr);
    // The return type must match as well, so a bool method is not found when called for an object.
    if (m.returnsBool) throw BridgeError("java.lang.NoSuchMethodError: " + method + " in " + name_ + " returns a bool");
    return m.object;
}

// ---- bridge ----

std::unique_ptr<BridgeClassHandle> AndroidBridge::FindClass(const std::string& name) {
    Record("FindClass " + name);
    auto it = S().classes.find(name);
    if (it == S().classes.end()) throw BridgeError("java.lang.ClassNotFoundException: " + name);
    return std::make_unique<BridgeClassHandle>(name, &it->second, S().nextRaw++);
}

namespace {
// Finds the scripted answer for a method, with a null target failing first as it would in Java.
// Answers are not checked for type: CallString on one that scripts only an object returns its
// unset text instead of throwing.
const BridgeAnswer& Answer(const BridgeObjectPtr& target, const std::string& method) {
    if (!target) throw BridgeError("java.lang.NullPointerException: " + method + " on a null object");
    auto it = target->methods.find(method);
    if (it == target->methods.end()) throw BridgeError("java.lang.NoSuchMethodError: " + method);
    if (!it->second.error.empty()) throw BridgeError(it->second.error);
    return it->second;
}
}  // namespace

BridgeObjectPtr AndroidBridge::CallObject(const BridgeObjectPtr& target, const std::string& method) {
    Record("Call<object> " + method);
    return Answer(target, method).object;
}

std::optional<std::string> AndroidBridge::CallString(const BridgeObjectPtr& target, const std::string& method) {
    Record("Call<string> " + method);
    return Answer(target, method).text;
}

void AndroidBridge::SetClass(const std::string& name, BridgeClass cls) { S().classes[name] = std::move(cls); }
void AndroidBridge::RemoveClass(const std::string& name) { S().classes.erase(name); }
// Release or drop open handles before using them again after this, since the class entries they
// point to are gone.
void AndroidBridge::ClearClasses() { S().classes.clear(); }
const std::vector<std::string>& AndroidBridge::Calls() { return S().calls; }
int AndroidBridge::OpenClasses() { return S().open; }
// Also sets the open count to 0 and restarts raw ids at 1, so handles should be released before
// it; one released later would take the count below zero.
void AndroidBridge::Reset() { S() = State{}; }

// ---- the desktop table ----

namespace {
// Only a text equal to the whole placeholder is replaced; one that merely contains it is returned
// unchanged.
std::string Expand(const std::string& text) {
    return text == "$firebase_project_id" ? Services::Settings().firebaseProjectId : text;
}

BridgeObjectPtr ReadObject(const nlohmann::json& j, int depth) {
    // The outermost object has depth 0, so nine nested levels are read and a tenth becomes null. A
    // value that is not an object, JSON null included, also gives a null object.
    if (!j.is_object() || depth > 8) return nullptr;
    auto o = std::make_shared<BridgeObject>();
    if (auto m = j.find("methods"); m != j.end() && m->is_object())
        for (auto& [name, v] : m->items()) {
            BridgeAnswer a;
            // contains() is false on a value that is not an object, so such an entry still defines
            // the method, with an empty answer.
            if (v.contains("text") && v["text"].is_string()) a.text = Expand(v["text"].get<std::string>());
            if (v.contains("object")) a.object = ReadObject(v["object"], depth + 1);
            if (v.contains("error") && v["error"].is_string()) a.error = v["error"].get<std::string>();
            o->methods[name] = std::move(a);
        }
    return o;
}
}  // namespace

bool AndroidBridge::LoadJson(const std::string& text, const std::string& sourceName) {
    engine::JsonParse parsed = engine::ParseJson(text);
    // ok() has to be tested first, and "classes" must be known to exist before it is indexed.
    if (!parsed.ok() || !parsed.value.is_object() || !parsed.value.contains("classes") || !parsed.value["classes"].is_object()) {
        engine::Debug::LogError("android classes " + sourceName + ": " + (parsed.ok() ? "no \"classes\" object" : parsed.error) +
                                "; the bridge table stays empty");
        return false;
    }
    for (auto& [name, c] : parsed.value["classes"].items()) {
        // A malformed class is skipped and the others still load.
        if (!c.is_object()) continue;
        BridgeClass cls;
        if (auto f = c.find("fields"); f != c.end() && f->is_object())
            for (auto& [fname, v] : f->items()) {
                BridgeField field;
                // A field with no type, or with a name other than the three tested, falls to the
                // last branch and is read as an object.
                const std::string type = v.value("type", "object");
                if (type == "string") {
                    field.type = BridgeField::Type::Text;
                    // A missing or non-string value leaves the text unset, which GetStaticObject
                    // reports as null.
                    if (v.contains("value") && v["value"].is_string()) field.text = Expand(v["value"].get<std::string>());
                } else if (type == "bool") {
                    field.type = BridgeField::Type::Bool;
                    field.flag = v.value("value", false);
                } else if (type == "int") {
                    field.type = BridgeField::Type::Int;
                    field.number = v.value("value", 0);
                } else if (v.contains("value")) {
                    field.object = ReadObject(v["value"], 0);
                }
                cls.fields[fname] = std::move(field);
            }
        if (auto m = c.find("methods"); m != c.end() && m->is_object())
            for (auto& [mname, v] : m->items()) {
                BridgeMethod method;
                method.takesActivity = v.value("activity", false);
                // The presence of "bool" decides the return type, not its value: "bool": false
                // makes a method that CallStaticBool answers with false and CallStaticObject
                // refuses.
                if (v.contains("bool")) {
                    method.returnsBool = true;
                    method.flag = v.value("bool", false);
                }
                if (v.contains("object")) method.object = ReadObject(v["object"], 0);
                if (v.contains("error") && v["error"].is_string()) method.error = v["error"].get<std::string>();
                cls.methods[mname] = std::move(method);
            }
        // Replaces a class of the same name as a whole, without merging members; classes under
        // other names stay in the table.
        SetClass(name, std::move(cls));
    }
    return true;
}

}  // namespace services
