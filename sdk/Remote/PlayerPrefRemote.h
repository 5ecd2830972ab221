#pragma once
// Remote settings mirrored in a preference named by the remote key itself (no
// prefix): a Value read takes the live value once a fetch has ended and stores it
// when it changed, then answers the stored value, so the last fetched value serves
// before the next fetch ends. Nothing is cached in memory and nothing writes in
// the background. A live text that is not a value of the setting's kind is not
// stored (a warning names key and text).
#include <string>
#include <vector>

#include "sdk/Services/RemoteConfigKey.h"

namespace ZorvanSdk {

class PlayerPrefRemoteInt {
public:
    PlayerPrefRemoteInt(RemoteConfigKey key, int value);
    PlayerPrefRemoteInt(std::string key, int value);

    std::string key;
    int value;  // when nothing is stored

    int Value() const;
    int SavedData() const;
    void SetSavedData(int v) const;
};

class PlayerPrefRemoteString {
public:
    PlayerPrefRemoteString(RemoteConfigKey key, std::string value);
    PlayerPrefRemoteString(std::string key, std::string value);

    std::string key;
    std::string value;

    std::string Value() const;
    std::string SavedData() const;
    void SetSavedData(const std::string& v) const;
    // Value, or the constructor default when that is empty.
    std::string DefaultValueWhenEmpty() const;
};

class PlayerPrefRemoteBool {
public:
    PlayerPrefRemoteBool(RemoteConfigKey key, bool value);
    PlayerPrefRemoteBool(std::string key, bool value);

    std::string key;
    bool value;

    bool Value() const;
    bool SavedData() const;  // stored as 1 or 0
    void SetSavedData(bool v) const;
};

class PlayerPrefRemoteFloat {
public:
    PlayerPrefRemoteFloat(RemoteConfigKey key, float value);
    PlayerPrefRemoteFloat(std::string key, float value);

    std::string key;
    float value;

    // A live value counts as changed only when it differs by more than 0.001.
    float Value() const;
    float SavedData() const;
    void SetSavedData(float v) const;
};

// Stored as the integer-list text ("1,4,8"); refreshed only after a successful fetch.
class PlayerPrefRemoteArrayInt {
public:
    PlayerPrefRemoteArrayInt(RemoteConfigKey key, std::vector<int> defaultValue);
    PlayerPrefRemoteArrayInt(std::string key, std::vector<int> defaultValue);

    std::vector<int> defaultValue;
    std::string key;

    std::vector<int> Value() const;
    // The stored text, the default list's text when nothing is stored.
    std::string SavedData() const;
    void SetSavedData(const std::string& text) const;
};

}  // namespace ZorvanSdk
