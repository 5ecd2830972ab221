/*
 * Turns the backend's records into JSON and back. The ToJson methods build ordered objects, so
 * keys go out in the order they are assigned. The FromJson methods start from a default record and
 * pass each key through Text, Int or List, which decide what a missing, null or mistyped value
 * does. A mistyped value throws, so the caller gets either a whole record or an exception.
 */
#include "sdk/Network/NetworkData.h"

#include <climits>
#include <stdexcept>

namespace ZorvanNetwork {

namespace {

[[noreturn]] void Wrong(const char* key, const char* kind) {
    throw std::runtime_error(std::string("\"") + key + "\" is not " + kind);
}

const nlohmann::json& Object(const nlohmann::json& j) {
    if (!j.is_object()) throw std::runtime_error("the answer is not a JSON object");
    return j;
}

// nullptr for an absent or null key.
const nlohmann::json* Field(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

// A present null clears the text (std::string or std::optional<std::string>).
template <typename T>
void Text(const nlohmann::json& j, const char* key, T& out) {
    // Absence is tested apart from null because Field gives nullptr for both: a missing key leaves
    // out as it was, a null one empties it.
    if (!j.contains(key)) return;
    const nlohmann::json* v = Field(j, key);
    if (!v) {
        out = T{};
        return;
    }
    if (!v->is_string()) Wrong(key, "a text");
    out = v->get<std::string>();
}

void Int(const nlohmann::json& j, const char* key, int& out) {
    const nlohmann::json* v = Field(j, key);
    if (!v) return;
    // Fractions and numbers outside int throw instead of being cut: 5.0 is refused as a float,
    // 3000000000 because it exceeds 2147483647. A null, unlike in Text, keeps the default.
    if (!v->is_number_integer() || v->get<long long>() < INT_MIN || v->get<long long>() > INT_MAX)
        Wrong(key, "a whole number");
    out = v->get<int>();
}

template <typename R>
void List(const nlohmann::json& j, const char* key, std::vector<R>& out) {
    const nlohmann::json* v = Field(j, key);
    if (!v) return;
    if (!v->is_array()) Wrong(key, "a list");
    out.clear();
    // One bad element throws out of the loop and fails the whole record, not just that entry.
    for (const auto& e : *v) out.push_back(R::FromJson(e));
}

nlohmann::ordered_json OrNull(const std::optional<std::string>& v) {
    return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
}

}  // namespace

nlohmann::ordered_json FcmData::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["id"] = OrNull(id);
    j["fcmToken"] = OrNull(fcmToken);
    return j;
}

FcmData FcmData::FromJson(const nlohmann::json& j) {
    FcmData d;
    Object(j);
    Text(j, "id", d.id);
    Text(j, "fcmToken", d.fcmToken);
    return d;
}

nlohmann::ordered_json UserRequestData::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["name"] = OrNull(name);
    j["avatar"] = OrNull(avatar);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& f : fcmDatas) list.push_back(f.ToJson());
    j["fcmDatas"] = std::move(list);
    // Starting from an object makes an empty resource list go out as {} and not as null.
    nlohmann::ordered_json res = nlohmann::ordered_json::object();
    // A repeated name keeps its first place and takes the last value: a=1, b=2, a=3 is written as
    // {"a":3,"b":2}.
    for (const auto& [k, v] : resources) res[k] = v;
    j["resources"] = std::move(res);
    return j;
}

UserInfo UserInfo::FromJson(const nlohmann::json& j) {
    UserInfo u;
    Object(j);
    Text(j, "id", u.id);
    Text(j, "uid", u.uid);
    Text(j, "name", u.name);
    Text(j, "avatar", u.avatar);
    Int(j, "level", u.level);
    Text(j, "created_at", u.created_at);
    Text(j, "updated_at", u.updated_at);
    Text(j, "deleted_at", u.deleted_at);
    Text(j, "role", u.role);
    Text(j, "team", u.team);
    Text(j, "lastLoginAt", u.lastLoginAt);
    Text(j, "helpRequestCoolDown", u.helpRequestCoolDown);
    List(j, "fcmDatas", u.fcmDatas);
    Text(j, "geo", u.geo);
    Text(j, "appId", u.appId);
    return u;
}

nlohmann::ordered_json LeaderboardRequestData::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    // Enums travel as their numbers, so team is sent as 1; renumbering the enum changes the
    // request.
    j["grouping"] = static_cast<int>(grouping);
    j["filterType"] = static_cast<int>(filterType);
    j["limit"] = limit;
    return j;
}

LeaderboardEntryData LeaderboardEntryData::FromJson(const nlohmann::json& j) {
    LeaderboardEntryData e;
    Object(j);
    Text(j, "_id", e._id);
    Text(j, "uid", e.uid);
    Text(j, "name", e.name);
    Text(j, "geo", e.geo);
    Text(j, "role", e.role);
    Text(j, "lastLoginAt", e.lastLoginAt);
    // The score is read as text; a bare JSON number here throws.
    Text(j, "score", e.score);
    return e;
}

LeaderboardResponseData LeaderboardResponseData::FromJson(const nlohmann::json& j) {
    LeaderboardResponseData r;
    Object(j);
    List(j, "list", r.list);
    Int(j, "position", r.position);
    return r;
}

nlohmann::ordered_json LevelScore::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["level"] = level;
    return j;
}

}  // namespace ZorvanNetwork
