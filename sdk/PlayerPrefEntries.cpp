/*
 * Ties typed values to keys of the engine's preferences, in two styles. The int and string entries
 * go to storage on every read, so they see writes made elsewhere. The long and list entries load a
 * copy when constructed, work on that copy and write it out, so the copy does not follow later
 * writes made through another entry. Both rely on QuabeSerializationExtensions to parse their
 * stored text.
 */
#include "sdk/PlayerPrefEntries.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "sdk/QuabeSerializationExtensions.h"

namespace ZorvanSdk {

using engine::PlayerPrefs;

// PlayerPrefInt builds its stored key from this text, so changing one makes values saved under the
// old name unreachable.
const char* ToString(PlayerPrefEnum e) {
    switch (e) {
        case PlayerPrefEnum::test_device_id: return "test_device_id";
        case PlayerPrefEnum::cache_consent_admob: return "cache_consent_admob";
        case PlayerPrefEnum::level_difficulty: return "level_difficulty";
        case PlayerPrefEnum::played: return "played";
        case PlayerPrefEnum::current_placement: return "current_placement";
        case PlayerPrefEnum::passed_level: return "passed_level";
    }
    return "played";
}

// ---- int ----

PlayerPrefInt::PlayerPrefInt(std::string key) : _name(std::move(key)) {}

PlayerPrefInt::PlayerPrefInt(std::string key, int defaultValue) : _name(std::move(key)) {
    if (!PlayerPrefs::HasKey(_name)) PlayerPrefs::SetInt(_name, defaultValue);
}

PlayerPrefInt::PlayerPrefInt(PlayerPrefEnum key) : _name(std::string("extra_") + ToString(key)) {}

int PlayerPrefInt::Value() const { return PlayerPrefs::GetInt(_name, 0); }

// An absent key reads as 0, so SetValue(0) on it writes nothing and HasKey() stays false.
void PlayerPrefInt::SetValue(int v) {
    if (v == Value()) return;
    PlayerPrefs::SetInt(_name, v);
    OnChanged.Raise(v);
}

bool PlayerPrefInt::BoolValue() const { return Value() != 0; }

// Compares truth, not numbers: with 5 stored, true changes nothing and the 5 stays, while false
// stores 0 and raises 0.
void PlayerPrefInt::SetBoolValue(bool v) {
    if (v == BoolValue()) return;
    int stored = v ? 1 : 0;
    PlayerPrefs::SetInt(_name, stored);
    OnChanged.Raise(stored);
}

bool PlayerPrefInt::HasKey() const { return PlayerPrefs::HasKey(_name); }

// ---- long ----

PlayerPrefLong::PlayerPrefLong(std::string key) : _name(std::move(key)) {
    std::string text = PlayerPrefs::GetString(_name, "");
    if (text.empty()) return;
    long long v = 0;
    if (QuabeSerializationExtensions::TryParseLong(text, v)) {
        _currentValue = v;
        return;
    }
    // A bad stored text must not break every later launch: start from 0; the next
    // change overwrites it.
    engine::Debug::LogError("PlayerPrefLong " + _name + ": stored text \"" + text + "\" is not a whole number; using 0");
}

void PlayerPrefLong::SetValue(long long v) {
    if (v == _currentValue) return;
    _currentValue = v;
    PlayerPrefs::SetString(_name, std::to_string(v));
    OnChanged.Raise(v);
}

// ---- string ----

PlayerPrefString::PlayerPrefString(std::string key, std::string defaultValue)
    : _name(std::move(key)), _default(std::move(defaultValue)) {}

std::string PlayerPrefString::Value() const { return PlayerPrefs::GetString(_name, _default); }

// While the key is absent Value() is the default, so setting that same text writes nothing and
// Exist() stays false.
void PlayerPrefString::SetValue(const std::string& v) {
    if (v == Value()) return;
    PlayerPrefs::SetString(_name, v);
}

bool PlayerPrefString::Exist() const { return PlayerPrefs::HasKey(_name) && !Value().empty(); }

void PlayerPrefString::Clear() { PlayerPrefs::DeleteKey(_name); }

// ---- list ----

PlayerPrefListInt::PlayerPrefListInt(std::string key_, std::vector<int> defaultValue_)
    : defaultValue(std::move(defaultValue_)), key(std::move(key_)) {
    // HasKey tells a list that was emptied and saved (stored as "") from one never saved: the
    // first loads empty, the second takes the default.
    Current = PlayerPrefs::HasKey(key) ? QuabeSerializationExtensions::ListIntFromString(PlayerPrefs::GetString(key, ""))
                                       : defaultValue;
}

std::vector<int> PlayerPrefListInt::Get() const {
    return QuabeSerializationExtensions::ListIntFromString(
        PlayerPrefs::GetString(key, QuabeSerializationExtensions::ToString(defaultValue)));
}

bool PlayerPrefListInt::Contains(int v) const { return std::find(Current.begin(), Current.end(), v) != Current.end(); }

// Saves the whole working copy: with default {1, 2} and no key yet, Add(3) stores "1,2,3".
void PlayerPrefListInt::Add(int v) {
    Current.push_back(v);
    Save();
}

bool PlayerPrefListInt::AddDistinct(int v) {
    if (Contains(v)) return false;
    Current.push_back(v);
    Save();
    return true;
}

// With v = 7, {7, 3, 7} becomes {3, 7} here and {3} in RemoveAll. The save runs even when v was
// not found.
void PlayerPrefListInt::Remove(int v) {
    auto it = std::find(Current.begin(), Current.end(), v);
    if (it != Current.end()) Current.erase(it);
    Save();
}

void PlayerPrefListInt::RemoveAll(int v) {
    Current.erase(std::remove(Current.begin(), Current.end(), v), Current.end());
    Save();
}

void PlayerPrefListInt::Clear() {
    Current.clear();
    Save();
}

void PlayerPrefListInt::Save() { PlayerPrefs::SetString(key, QuabeSerializationExtensions::ToString(Current)); }

}  // namespace ZorvanSdk
