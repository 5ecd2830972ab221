#pragma once
// A stand-in for the bridge into the Android platform's runtime classes: an
// in-memory table of classes with typed static fields, static methods (answering a
// bool or an object, or throwing) and instances whose methods answer an object or a
// text. Every call is recorded and open classes are counted, so a caller that
// forgets to release one shows. Names only pick entries of this table: nothing is
// ever loaded or run by name.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace services {

// What a bridge call throws; the message reads like the platform's.
struct BridgeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct BridgeObject;
using BridgeObjectPtr = std::shared_ptr<BridgeObject>;

// An instance method's answer: an object (may be none) or a text.
struct BridgeAnswer {
    BridgeObjectPtr object;
    std::optional<std::string> text;
    std::string error;  // not empty: the call throws this
};

struct BridgeObject {
    std::map<std::string, BridgeAnswer> methods;
};

struct BridgeField {
    enum class Type { Object, Text, Bool, Int } type = Type::Object;
    BridgeObjectPtr object;
    std::optional<std::string> text;  // none: a null text
    bool flag = false;
    int number = 0;
    std::string error;  // not empty: reading it throws this
};

struct BridgeMethod {
    bool takesActivity = false;
    bool returnsBool = false;
    bool flag = false;
    BridgeObjectPtr object;
    std::string error;  // not empty: the call throws this
};

struct BridgeClass {
    std::map<std::string, BridgeField> fields;
    std::map<std::string, BridgeMethod> methods;
};

// One found class; Release (or the destructor) closes it.
class BridgeClassHandle {
public:
    BridgeClassHandle(std::string name, const BridgeClass* cls, long raw);
    ~BridgeClassHandle();
    BridgeClassHandle(const BridgeClassHandle&) = delete;
    BridgeClassHandle& operator=(const BridgeClassHandle&) = delete;

    const std::string& name() const { return name_; }
    long RawClass() const { return raw_; }
    BridgeObjectPtr GetStaticObject(const std::string& field) const;
    std::optional<std::string> GetStaticString(const std::string& field) const;
    bool GetStaticBool(const std::string& field) const;
    int GetStaticInt(const std::string& field) const;
    bool CallStaticBool(const std::string& method, const BridgeObjectPtr* activity = nullptr) const;
    BridgeObjectPtr CallStaticObject(const std::string& method, const BridgeObjectPtr* activity = nullptr) const;
    void Release();

private:
    const BridgeField& Field(const std::string& field, BridgeField::Type want) const;
    const BridgeMethod& Method(const std::string& method, bool withActivity) const;
    std::string name_;
    const BridgeClass* cls_;
    long raw_;
    bool open_ = true;
};

class AndroidBridge {
public:
    // Throws BridgeError ("java.lang.ClassNotFoundException: <name>") when absent.
    static std::unique_ptr<BridgeClassHandle> FindClass(const std::string& name);
    static BridgeObjectPtr CallObject(const BridgeObjectPtr& target, const std::string& method);
    static std::optional<std::string> CallString(const BridgeObjectPtr& target, const std::string& method);

    // ---- the table ----
    static void SetClass(const std::string& name, BridgeClass cls);
    static void RemoveClass(const std::string& name);
    static void ClearClasses();
    // Reads the desktop table (assets/android_classes.json); "$firebase_project_id"
    // in a text stands for the services file's Firebase project id. False, with a
    // line, when the file cannot be used.
    static bool LoadJson(const std::string& text, const std::string& sourceName);

    // ---- records ----
    static const std::vector<std::string>& Calls();
    static int OpenClasses();
    // The table and records back to empty (between tests).
    static void Reset();
};

}  // namespace services
