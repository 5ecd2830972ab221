#include "sdk/tracking_module/IntegerSerializableDictionary2.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>

#include "platform/engine/Json.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"

namespace ZorvanSdk {

bool BaseSerializableDictionary2::Exist(int key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

bool IntegerSerializableDictionary2::Find(int key, size_t& index) {
    if (items.size() < _dictionary.size()) {
        // The lists and the lookup disagree: say what they hold and carry on.
        engine::Debug::LogError("What the fuck 2");
        for (int v : items) engine::Debug::LogError("Item" + std::to_string(v));
        for (int k : keys) engine::Debug::LogError("Key" + std::to_string(k));
        for (const auto& [k, i] : _dictionary) engine::Debug::LogError(std::to_string(k) + "/" + std::to_string(i));
        engine::Debug::Break();
    }
    if (auto it = _dictionary.find(key); it != _dictionary.end()) {
        index = it->second;
        return true;
    }
    auto it = std::find(keys.begin(), keys.end(), key);
    if (it == keys.end()) return false;
    index = static_cast<size_t>(it - keys.begin());
    _dictionary[key] = index;
    return true;
}

bool IntegerSerializableDictionary2::Exist(int key) {
    size_t index = 0;
    return Find(key, index);
}

int IntegerSerializableDictionary2::Get(int key) {
    size_t index = 0;
    if (Find(key, index) && index < items.size()) return items[index];
    return _defaultValue;
}

void IntegerSerializableDictionary2::Set(int key, int value) {
    size_t index = 0;
    if (!Find(key, index)) {
        keys.push_back(key);
        items.push_back(value);
        _dictionary[key] = keys.size() - 1;
        return;
    }
    if (index < items.size() && items[index] != value) items[index] = value;
}

void IntegerSerializableDictionary2::ClearDict() {
    keys.clear();
    items.clear();
    _dictionary.clear();
}

int IntegerSerializableDictionary2::Sum() const {
    long long sum = 0;
    for (int v : items) sum += v;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

int IntegerSerializableDictionary2::Max() const {
    if (keys.empty()) return -1;
    return *std::max_element(keys.begin(), keys.end());
}

IntegerSerializableDictionary2 IntegerSerializableDictionary2::Clone() const {
    IntegerSerializableDictionary2 copy;
    copy.keys = keys;
    copy.items = items;
    return copy;
}

std::string IntegerSerializableDictionary2::ToJson() const {
    return nlohmann::json{{"keys", keys}, {"items", items}}.dump();
}

IntegerSerializableDictionary2 IntegerSerializableDictionary2::Load(const std::string& key) {
    IntegerSerializableDictionary2 map;
    map.Key = key;
    if (!engine::PlayerPrefs::HasKey(key)) return map;
    auto unreadable = [&](const std::string& why) {
        engine::Debug::LogError("Analytics: preference \"" + key + "\" cannot be read (" + why + "); starting empty");
        return map;
    };
    const std::optional<std::string> text = engine::PlayerPrefs::Store().GetString(key);
    if (!text) return unreadable("not a text");
    // A flat record: anything nested deeper is refused by the reader.
    engine::JsonParse parsed = engine::ParseJson(*text, 3);
    if (!parsed.ok()) return unreadable(parsed.error);
    const nlohmann::json& j = parsed.value;
    if (!j.is_object() || !j.contains("keys") || !j.contains("items") || !j["keys"].is_array() || !j["items"].is_array())
        return unreadable("not {\"keys\":[..],\"items\":[..]}");
    if (j["keys"].size() != j["items"].size()) return unreadable("keys and items differ in length");
    IntegerSerializableDictionary2 read;
    read.Key = key;
    for (size_t i = 0; i < j["keys"].size(); ++i) {
        const auto& k = j["keys"][i];
        const auto& v = j["items"][i];
        if (!k.is_number_integer() || !v.is_number_integer()) return unreadable("an entry is not an int");
        if ((k.is_number_unsigned() && k.get<unsigned long long>() > INT_MAX) ||
            (v.is_number_unsigned() && v.get<unsigned long long>() > INT_MAX))
            return unreadable("an entry is out of range");
        const long long kk = k.get<long long>(), vv = v.get<long long>();
        if (kk < INT_MIN || kk > INT_MAX || vv < INT_MIN || vv > INT_MAX) return unreadable("an entry is out of range");
        if (read.Exist(static_cast<int>(kk))) return unreadable("a key is repeated");
        read.Set(static_cast<int>(kk), static_cast<int>(vv));
    }
    return read;
}

void IntegerSerializableDictionary2::Save() const {
    if (!Key.empty()) engine::PlayerPrefs::SetString(Key, ToJson());
}

}  // namespace ZorvanSdk
