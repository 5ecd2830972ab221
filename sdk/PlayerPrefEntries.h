#pragma once
// Typed preference entries: each names one key of the engine's preferences and
// writes only when its value really changes, raising OnChanged after the write.
#include <string>
#include <vector>

#include "platform/engine/Events.h"

namespace ZorvanSdk {

// Fixed keys; an int entry built from one uses "extra_" + the member name.
enum class PlayerPrefEnum { test_device_id = 0, cache_consent_admob = 1, level_difficulty = 2, played = 3, current_placement = 4, passed_level = 5 };
const char* ToString(PlayerPrefEnum e);

// Always read from the preferences; nothing cached.
class PlayerPrefInt {
public:
    explicit PlayerPrefInt(std::string key);             // writes nothing
    PlayerPrefInt(std::string key, int defaultValue);    // writes the default when the key is absent
    explicit PlayerPrefInt(PlayerPrefEnum key);          // "extra_<member>", writes nothing

    engine::Event<int> OnChanged;

    int Value() const;
    void SetValue(int v);
    bool BoolValue() const;
    void SetBoolValue(bool v);  // stores 1 or 0
    bool HasKey() const;
    const std::string& Key() const { return _name; }

private:
    std::string _name;
};

// Stored as decimal text; the value is read once at construction.
class PlayerPrefLong {
public:
    explicit PlayerPrefLong(std::string key);

    engine::Event<long long> OnChanged;

    long long Value() const { return _currentValue; }
    void SetValue(long long v);
    const std::string& Key() const { return _name; }

private:
    long long _currentValue = 0;
    std::string _name;
};

class PlayerPrefString {
public:
    PlayerPrefString(std::string key, std::string defaultValue);

    std::string Value() const;  // the default while the key is absent
    void SetValue(const std::string& v);
    bool Exist() const;  // the key exists and holds a non-empty text
    void Clear();
    const std::string& Key() const { return _name; }

private:
    std::string _name;
    std::string _default;
};

// A list of ints stored as "1,2,3". Current is the working copy loaded at
// construction; every change saves it.
class PlayerPrefListInt {
public:
    PlayerPrefListInt(std::string key, std::vector<int> defaultValue);

    std::vector<int> defaultValue;
    std::string key;
    std::vector<int> Current;

    std::vector<int> Get() const;  // freshly parsed from storage; Current untouched
    int Count() const { return static_cast<int>(Current.size()); }
    bool Contains(int v) const;
    void Add(int v);
    bool AddDistinct(int v);  // false (and no save) when already there
    void Remove(int v);       // first occurrence
    void RemoveAll(int v);
    void Clear();
    void Save();
};

}  // namespace ZorvanSdk
