#pragma once
// A small int-to-int map kept as two parallel lists (keys and values) plus a lookup
// filled lazily, stored in preferences as {"keys":[..],"items":[..]}.
#include <string>
#include <unordered_map>
#include <vector>

namespace ZorvanSdk {

class BaseSerializableDictionary2 {
public:
    virtual ~BaseSerializableDictionary2() = default;
    std::vector<int> keys;

    virtual void ClearDict() = 0;
    virtual bool Exist(int key);
    const std::vector<int>& Keys() const { return keys; }
};

class IntegerSerializableDictionary2 : public BaseSerializableDictionary2 {
public:
    IntegerSerializableDictionary2() = default;
    IntegerSerializableDictionary2(int currentValue, int defaultValue)
        : _currentValue(currentValue), _defaultValue(defaultValue) {}

    int _currentValue = 0;
    int _defaultValue = 0;  // read for a missing key
    std::vector<int> items;
    std::unordered_map<int, size_t> _dictionary;  // key -> index in keys
    std::string Key;                              // the preference it was loaded from

    // Indexer: reads the value (the default for a missing key), writes by assignment.
    class Entry {
    public:
        operator int() const { return map_.Get(key_); }
        Entry& operator=(int v) {
            map_.Set(key_, v);
            return *this;
        }

    private:
        friend class IntegerSerializableDictionary2;
        Entry(IntegerSerializableDictionary2& map, int key) : map_(map), key_(key) {}
        IntegerSerializableDictionary2& map_;
        int key_;
    };
    Entry operator[](int key) { return Entry(*this, key); }
    int Get(int key);
    void Set(int key, int value);

    bool Exist(int key) override;
    void ClearDict() override;

    int Count() const { return static_cast<int>(keys.size()); }
    int CountValue() const { return Sum(); }
    int Sum() const;
    bool AnyValue() const { return Sum() > 0; }
    int Max() const;  // the largest key, -1 when empty
    int Current() const { return _currentValue; }
    void SetCurrent(int v) { _currentValue = v; }
    // Copies of both lists with a fresh lookup.
    IntegerSerializableDictionary2 Clone() const;

    // The record stored under `key`; an empty one when there is none or it cannot be
    // read (logged). Key is set either way.
    static IntegerSerializableDictionary2 Load(const std::string& key);
    void Save() const;
    std::string ToJson() const;

private:
    bool Find(int key, size_t& index);
};

}  // namespace ZorvanSdk
