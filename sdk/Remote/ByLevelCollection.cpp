#include "sdk/Remote/ByLevelCollection.h"

#include <climits>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/engine/Json.h"
#include "sdk/Services/RemoteConfigHelper.h"

namespace ZorvanSdk {

namespace {
using nlohmann::json;

const json& Rows(const json& j, const std::string& text) {
    if (!j.is_object()) throw ByLevelTableError("by-level table is not a JSON object: " + engine::QuoteText(text));
    auto it = j.find("data");
    if (it == j.end() || !it->is_array()) throw ByLevelTableError("by-level table has no \"data\" array");
    return *it;
}

json Parse(const std::string& text) {
    engine::JsonParse parsed = engine::ParseJson(text);
    if (!parsed.ok()) throw ByLevelTableError("by-level table is not JSON: " + parsed.error);
    return std::move(parsed.value);
}

std::optional<int> Int32(const json& v) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<unsigned long long>();
        return u <= static_cast<unsigned long long>(INT_MAX) ? std::optional<int>(static_cast<int>(u)) : std::nullopt;
    }
    if (v.is_number_integer()) {
        const auto s = v.get<long long>();
        return s >= INT_MIN && s <= INT_MAX ? std::optional<int>(static_cast<int>(s)) : std::nullopt;
    }
    return std::nullopt;
}

int RowKey(const json& row, size_t index) {
    if (!row.is_object()) throw ByLevelTableError("by-level table row " + std::to_string(index) + " is not an object");
    auto it = row.find("key");
    std::optional<int> k = it == row.end() ? std::nullopt : Int32(*it);
    if (!k) throw ByLevelTableError("by-level table row " + std::to_string(index) + " has no 32-bit integer \"key\"");
    return *k;
}

const json* RowValue(const json& row) {
    auto it = row.find("value");
    return it == row.end() ? nullptr : &*it;
}
}  // namespace

IntByLevelCollection IntByLevelCollection::FromJson(const std::string& text) {
    const json j = Parse(text);
    IntByLevelCollection out;
    const json& rows = Rows(j, text);
    for (size_t i = 0; i < rows.size(); ++i) {
        IntKeyCondition c;
        c.key = RowKey(rows[i], i);
        const json* v = RowValue(rows[i]);
        // A row without a value keeps the record's 0, as the reader of records does.
        if (v && !v->is_null()) {
            std::optional<int> value = Int32(*v);
            if (!value)
                throw ByLevelTableError("by-level table row " + std::to_string(i) +
                                        " has a \"value\" that is not a 32-bit integer");
            c.value = *value;
        }
        out.data.push_back(c);
    }
    return out;
}

StringByLevelCollection StringByLevelCollection::FromJson(const std::string& text) {
    const json j = Parse(text);
    StringByLevelCollection out;
    const json& rows = Rows(j, text);
    for (size_t i = 0; i < rows.size(); ++i) {
        StringByCondition c;
        c.key = RowKey(rows[i], i);
        const json* v = RowValue(rows[i]);
        if (v && !v->is_null()) {
            if (!v->is_string())
                throw ByLevelTableError("by-level table row " + std::to_string(i) + " has a \"value\" that is not a text");
            c.value = v->get<std::string>();
        }
        out.data.push_back(c);
    }
    return out;
}

std::string IntByLevelCollection::ToJson() const {
    json rows = json::array();
    for (const auto& r : data) rows.push_back(json{{"key", r.key}, {"value", r.value}});
    return json{{"data", rows}}.dump();
}

std::string StringByLevelCollection::ToJson() const {
    json rows = json::array();
    for (const auto& r : data) rows.push_back(json{{"key", r.key}, {"value", r.value}});
    return json{{"data", rows}}.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string StringByLevelCollectionRemote::GetString() const { return RemoteConfigHelper::GetValueString(key, false); }

}  // namespace ZorvanSdk
