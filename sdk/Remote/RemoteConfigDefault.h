#pragma once
// Default entries of remote configuration: the value a key has before (or without)
// a fetch, preferring the last fetched value cached under "remote_value_" + key.
#include <memory>
#include <optional>
#include <string>

#include "sdk/Services/RemoteConfigKey.h"

namespace ZorvanSdk {

enum class ConfigFetchStatus { NotStarted = 0, Fetching = 1, Fetched = 2, FetchedFail = 3 };
const char* ToString(ConfigFetchStatus s);

// Default entries use String to Json only.
enum class DataType { String = 0, Int = 1, Float = 2, Boolean = 3, Json = 4, Vector2 = 5, Vector3 = 6, Point = 7, Point3 = 8 };

class BaseRemoteConfigDefault {
public:
    virtual ~BaseRemoteConfigDefault() = default;
    virtual std::string GetKey() const = 0;
    virtual std::unique_ptr<BaseRemoteConfigDefault> Clone() const = 0;

    DataType dataType = DataType::String;
    std::string defaultString;
    int defaultInt = 0;
    float defaultFloat = 0;
    bool defaultBoolean = false;
    // Json entries: the text handed to the client as the key's in-app default.
    std::optional<std::string> jsonTextAsset;

    std::string PlayerPrefKey() const { return "remote_value_" + GetKey(); }

    // The cached preference when asked for and present, else the entry's own field.
    int GetDefaultInt(bool playerPrefsOr) const;
    bool GetDefaultBoolean(bool playerPrefsOr) const;
    float GetDefaultFloat(bool playerPrefsOr) const;
    std::string GetDefaultString(bool playerPrefsOr) const;

    // After a successful fetch with a live value for the key: that value into the
    // cache preference, written only when it changed (Json entries are never cached).
    // A live text that is not a value of the entry's type is not cached (a warning);
    // an integer beyond 32 bits is cached clamped (a warning).
    void SavePlayerPref() const;

    // The entry's own fields, never the preference.
    long long DefaultLongValue() const { return defaultInt; }
    long long LongValue() const { return defaultInt; }
    double DefaultDoubleValue() const { return defaultFloat; }
    double DoubleValue() const { return defaultFloat; }
    const std::string& DefaultStringValue() const { return defaultString; }
    const std::string& StringValue() const { return defaultString; }
    bool DefaultBooleanValue() const { return defaultBoolean; }
    bool BooleanValue() const { return defaultBoolean; }

protected:
    void SetInt(int v) {
        dataType = DataType::Int;
        defaultInt = v;
    }
    void SetString(std::string v) {
        dataType = DataType::String;
        defaultString = std::move(v);
    }
    void SetBoolean(bool v) {
        dataType = DataType::Boolean;
        defaultBoolean = v;
    }
    void SetFloat(float v) {
        dataType = DataType::Float;
        defaultFloat = v;
    }
};

class RemoteConfigDefaultByKey : public BaseRemoteConfigDefault {
public:
    RemoteConfigKey key;

    RemoteConfigDefaultByKey(RemoteConfigKey k, int v) : key(k) { SetInt(v); }
    RemoteConfigDefaultByKey(RemoteConfigKey k, std::string v) : key(k) { SetString(std::move(v)); }
    RemoteConfigDefaultByKey(RemoteConfigKey k, const char* v) : key(k) { SetString(v ? v : ""); }
    RemoteConfigDefaultByKey(RemoteConfigKey k, bool v) : key(k) { SetBoolean(v); }
    RemoteConfigDefaultByKey(RemoteConfigKey k, float v) : key(k) { SetFloat(v); }

    std::string GetKey() const override { return ToString(key); }
    std::unique_ptr<BaseRemoteConfigDefault> Clone() const override {
        return std::make_unique<RemoteConfigDefaultByKey>(*this);
    }
};

class RemoteConfigDefaultByString : public BaseRemoteConfigDefault {
public:
    std::string key;

    RemoteConfigDefaultByString(std::string k, int v) : key(std::move(k)) { SetInt(v); }
    RemoteConfigDefaultByString(std::string k, std::string v) : key(std::move(k)) { SetString(std::move(v)); }
    RemoteConfigDefaultByString(std::string k, const char* v) : key(std::move(k)) { SetString(v ? v : ""); }
    RemoteConfigDefaultByString(std::string k, bool v) : key(std::move(k)) { SetBoolean(v); }
    RemoteConfigDefaultByString(std::string k, float v) : key(std::move(k)) { SetFloat(v); }

    std::string GetKey() const override { return key; }
    std::unique_ptr<BaseRemoteConfigDefault> Clone() const override {
        return std::make_unique<RemoteConfigDefaultByString>(*this);
    }
};

}  // namespace ZorvanSdk
