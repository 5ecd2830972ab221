/*
 * Reads and writes tables of the form {"data":[{"key":1,"value":10}]}. ReadTable parses the text,
 * finds the rows and fills a collection, reading each value with the function its caller passes;
 * TableJson is the way back. A text of the wrong shape throws ByLevelTableError, so no half-filled
 * table is returned. Rows keep their order, and repeated keys are not merged.
 */
#include "sdk/Remote/ByLevelCollection.h"

#include <climits>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/engine/Json.h"
#include "sdk/Services/RemoteConfigHelper.h"

namespace ZorvanSdk {

namespace {
using nlohmann::json;

// Returns a reference into j, so the parsed document must outlive the rows; ReadTable holds it in
// a local.
const json& Rows(const json& j, const std::string& text) {
    if (!j.is_object()) throw ByLevelTableError("by-level table is not a JSON object: " + engine::QuoteText(text));
    auto it = j.find("data");
    if (it == j.end() || !it->is_array()) throw ByLevelTableError("by-level table has no \"data\" array");
    return *it;
}

json Parse(const std::string& text) {
    engine::JsonParse parsed = engine::ParseJson(text);
    if (!parsed.ok()) throw ByLevelTableError("by-level table is not JSON: " + parsed.error);
    // parsed.value is a member, so a plain return would copy the whole tree.
    return std::move(parsed.value);
}

std::optional<int> Int32(const json& v) {
    // Unsigned is tested first because is_number_integer() is also true for unsigned values, and
    // one above the long long range would wrap in the signed read. 3000000000 exceeds INT_MAX
    // (2147483647) and gives nothing, as does 5.0, which is held as a float.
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
    // A missing key and one of the wrong kind end in the same error.
    std::optional<int> k = it == row.end() ? std::nullopt : Int32(*it);
    if (!k) throw ByLevelTableError("by-level table row " + std::to_string(index) + " has no 32-bit integer \"key\"");
    return *k;
}

const json* RowValue(const json& row) {
    auto it = row.find("value");
    return it == row.end() ? nullptr : &*it;
}

// Every row's key, and its value read by readValue where the row has one: a row
// without a value keeps the record's default, as the reader of records does.
template <typename Collection, typename ReadValue>
Collection ReadTable(const std::string& text, ReadValue readValue) {
    const json j = Parse(text);
    Collection out;
    const json& rows = Rows(j, text);
    for (size_t i = 0; i < rows.size(); ++i) {
        // A fresh record per row, so a row without a value cannot inherit the one read for the row
        // before.
        typename decltype(out.data)::value_type c;
        c.key = RowKey(rows[i], i);
        const json* v = RowValue(rows[i]);
        if (v && !v->is_null()) c.value = readValue(*v, i);
        out.data.push_back(c);
    }
    return out;
}

template <typename Data>
json TableJson(const Data& data) {
    json rows = json::array();
    for (const auto& r : data) rows.push_back(json{{"key", r.key}, {"value", r.value}});
    return json{{"data", rows}};
}
}  // namespace

IntByLevelCollection IntByLevelCollection::FromJson(const std::string& text) {
    return ReadTable<IntByLevelCollection>(text, [](const json& v, size_t i) {
        std::optional<int> value = Int32(v);
        if (!value)
            throw ByLevelTableError("by-level table row " + std::to_string(i) +
                                    " has a \"value\" that is not a 32-bit integer");
        return *value;
    });
}

StringByLevelCollection StringByLevelCollection::FromJson(const std::string& text) {
    return ReadTable<StringByLevelCollection>(text, [](const json& v, size_t i) {
        if (!v.is_string())
            throw ByLevelTableError("by-level table row " + std::to_string(i) + " has a \"value\" that is not a text");
        return v.get<std::string>();
    });
}

std::string IntByLevelCollection::ToJson() const { return TableJson(data).dump(); }

std::string StringByLevelCollection::ToJson() const {
    // A strict dump throws on a text that is not valid UTF-8; replace writes U+FFFD for the bad
    // bytes instead.
    return TableJson(data).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string StringByLevelCollectionRemote::GetString() const { return RemoteConfigHelper::GetValueString(key, false); }

}  // namespace ZorvanSdk
