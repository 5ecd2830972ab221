/*
 * Turns the passenger table's JSON into rows and back, and finds the animation set for a colour.
 * Load reads the resource and hands its text to Parse, which fills a row's colour and set name but
 * leaves its controller null, so GetGuestAnimation yields null until the sets are bound to the
 * rows.
 */
#include "game/SO/GuestSO.h"

#include <nlohmann/json.hpp>

#include "game/Utils/JsonFields.h"
#include "platform/engine/Json.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace game {

using nlohmann::json;

std::shared_ptr<const engine::SpriteAnimSet> GuestSO::GetGuestAnimation(ObjectColor color) const {
    for (const GuestInfo& info : guestInfos)
        if (info.color == color) return info.controller;
    return nullptr;
}

std::optional<GuestSO> GuestSO::Parse(const std::string& text, const std::string& source) {
    json j = engine::ParseJson(text).value;
    if (j.is_discarded() || !j.is_object()) {
        engine::Debug::LogError(source + ": not a passenger table (JSON object expected)");
        return std::nullopt;
    }
    JsonFields f(source);
    GuestSO so;
    int i = 0;
    for (const json& row : f.List(j, "guestInfos", "")) {
        // The index moves on for skipped rows too, so a message names the row's place in the file:
        // after a bad row 0, the next is still guestInfos[1].
        const std::string where = "guestInfos[" + std::to_string(i++) + "]";
        GuestInfo info;
        if (!row.is_object()) {
            f.Error(where, "is not an object; skipped");
            continue;
        }
        if (!f.Enum(row, "color", info.color, where) || !f.String(row, "guestAnimation", info.guestAnimation, where)) {
            f.Error(where, "skipped");
            continue;
        }
        so.guestInfos.push_back(std::move(info));
    }
    return so;
}

GuestSO GuestSO::Load(const std::string& path) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Debug::LogError("Passenger table " + path + " is missing; passengers show no figure");
        return {};
    }
    std::optional<GuestSO> so = Parse(*text, "Passenger table " + path);
    return so ? std::move(*so) : GuestSO{};
}

// Writes the colour's number and the set name only. The bound controller is left out, so a table
// read back needs binding again.
std::string GuestSO::ToJson(bool pretty) const {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const GuestInfo& info : guestInfos)
        rows.push_back({{"color", ToInt(info.color)}, {"guestAnimation", info.guestAnimation}});
    nlohmann::ordered_json j;
    j["guestInfos"] = rows;
    return pretty ? j.dump(2) : j.dump();
}

}  // namespace game
