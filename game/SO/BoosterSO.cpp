/*
 * Reads the booster table from JSON, finds a booster by type and writes the table back under the
 * same keys. A booster's position in the list matters only when a type occurs twice, as the lookup
 * then returns the earlier row.
 */
#include "game/SO/BoosterSO.h"

#include <nlohmann/json.hpp>

#include "game/Utils/JsonFields.h"
#include "platform/engine/Json.h"

namespace game {

const BoosterInfo* BoosterSO::GetBoosterInfo(BoosterType type) const {
    // The result points into the vector, so it is valid only until boosters is changed.
    for (const BoosterInfo& b : boosters)
        if (b.type == type) return &b;
    return nullptr;
}

std::optional<BoosterSO> BoosterSO::Parse(const std::string& text, const std::string& source) {
    const JsonFields f(source);
    nlohmann::json j = engine::ParseJson(text).value;
    if (j.is_discarded() || !j.is_object()) {
        f.Error("", "not a JSON object");
        return std::nullopt;
    }
    BoosterSO so;
    const nlohmann::json& rows = f.List(j, "boosters", "");
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string where = "boosters[" + std::to_string(i) + "]";
        const nlohmann::json& r = rows[i];
        if (!r.is_object()) {
            f.Error(where, "is not an object; left out");
            continue;
        }
        BoosterInfo b;
        // The type is the lookup key, so a row without a readable one is dropped. The other
        // fields' results are ignored and do not cost the row its place.
        if (!f.Enum(r, "type", b.type, where)) continue;
        f.String(r, "name", b.name, where);
        f.String(r, "description", b.description, where);
        f.String(r, "bigIcon", b.bigIcon, where);
        f.Int(r, "cost", b.cost, where);
        f.Int(r, "levelUnlock", b.levelUnlock, where);
        so.boosters.push_back(std::move(b));
    }
    return so;
}

std::string BoosterSO::ToJson() const {
    // Ordered, so the keys stay in this order; plain json would sort them by name.
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const BoosterInfo& b : boosters)
        rows.push_back({{"type", ToInt(b.type)},
                        {"name", b.name},
                        {"description", b.description},
                        {"bigIcon", b.bigIcon},
                        {"cost", b.cost},
                        {"levelUnlock", b.levelUnlock}});
    nlohmann::ordered_json j;
    j["boosters"] = std::move(rows);
    return j.dump(2);
}

}  // namespace game
