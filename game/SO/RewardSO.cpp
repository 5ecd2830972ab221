/*
 * Reads the reward icon table from JSON and gives the sprite name for a reward id. Parse keeps the
 * rows whose id reads, then compares them with the full id list; GetRewardSprite falls back to the
 * plain icon for an id without a row.
 */
#include "game/SO/RewardSO.h"

#include <nlohmann/json.hpp>

#include "game/Utils/JsonFields.h"
#include "platform/engine/Json.h"

namespace game {

std::string RewardSO::GetRewardSprite(RewardID id) const {
    for (const RewardData& r : rewards)
        if (r.rewardID == id) return r.icon;
    return kPlainIcon;
}

std::optional<RewardSO> RewardSO::Parse(const std::string& text, const std::string& source) {
    const JsonFields f(source);
    nlohmann::json j = engine::ParseJson(text).value;
    if (j.is_discarded() || !j.is_object()) {
        f.Error("", "not a JSON object");
        return std::nullopt;
    }
    RewardSO so;
    const nlohmann::json& rows = f.List(j, "rewards", "");
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string where = "rewards[" + std::to_string(i) + "]";
        const nlohmann::json& r = rows[i];
        if (!r.is_object()) {
            f.Error(where, "is not an object; left out");
            continue;
        }
        RewardData d;
        if (!f.Enum(r, "rewardID", d.rewardID, where)) continue;
        f.String(r, "icon", d.icon, where);
        // A row with a good id is kept even without an icon name; it gets the plain icon.
        if (d.icon.empty()) d.icon = kPlainIcon;
        so.rewards.push_back(std::move(d));
    }
    // Checks the kept rows, not the file's, so an id whose only row was dropped above is reported
    // too.
    for (const auto& m : EnumTable<RewardID>::Members()) {
        bool found = false;
        for (const RewardData& d : so.rewards) found = found || d.rewardID == m.value;
        if (!found) f.Error("rewards", "no icon for " + std::string(m.name) + "; a plain one is shown");
    }
    return so;
}

}  // namespace game
