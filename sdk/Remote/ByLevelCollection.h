#pragma once
// By-level tables: one remote key holds a step function of the player's level as
//   {"data":[{"key":1,"value":30},{"key":10,"value":45}]}
// (rows in rising first-level order; text tables have text values). A lookup walks
// the rows in order and stops at the first row above the level, so a row after an
// out-of-order one is never reached.
#include <stdexcept>
#include <string>
#include <vector>

#include "sdk/Services/RemoteConfigKey.h"

namespace ZorvanSdk {

struct KeyConditionBase {
    int key = 0;  // the first level of the row
};
struct IntKeyCondition : KeyConditionBase {
    int value = 0;
};
struct StringByCondition : KeyConditionBase {
    std::string value;
};

// A table text that cannot be read as a table.
class ByLevelTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct IntByLevelCollection {
    std::vector<IntKeyCondition> data;

    // Throws ByLevelTableError for malformed JSON, a missing "data" array, a row
    // without an integer "key" or a "value" that is not a 32-bit integer.
    static IntByLevelCollection FromJson(const std::string& text);
    std::string ToJson() const;
};

struct StringByLevelCollection {
    std::vector<StringByCondition> data;

    // As the integer form, with text values.
    static StringByLevelCollection FromJson(const std::string& text);
    std::string ToJson() const;
};

struct IntByLevelCollectionRemote : IntByLevelCollection {
    RemoteConfigKey key = RemoteConfigKey::start_level_show_interstitial;
};

struct StringByLevelCollectionRemote : StringByLevelCollection {
    RemoteConfigKey key = RemoteConfigKey::start_level_show_interstitial;

    std::string GetKey() const { return ToString(key); }
    // The raw remote text of the key.
    std::string GetString() const;
};

// The value of the last row whose first level is at most `level`, walking the rows
// in order and stopping at the first row above it; `defaultValue` before any row.
template <typename Row, typename V>
V ValueByLevel(const std::vector<Row>& rows, int level, V defaultValue) {
    V result = defaultValue;
    for (const Row& row : rows) {
        if (row.key > level) break;
        result = row.value;
    }
    return result;
}

}  // namespace ZorvanSdk
