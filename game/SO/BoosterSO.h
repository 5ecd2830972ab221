#pragma once
// The booster table: name, description, icon, coin price and unlock level per
// booster. Read-only in play; stored as JSON (assets/SO/BoosterSO.json).
#include <optional>
#include <string>
#include <vector>

#include "game/Configs/GameConfigs.h"

namespace game {

struct BoosterInfo {
    BoosterType type = BoosterType::sorting_guest;
    std::string name;
    std::string description;
    std::string bigIcon;  // sprite name
    int cost = 0;         // coin price in the booster popup
    int levelUnlock = 0;  // first level it can be used on
};

class BoosterSO {
public:
    std::vector<BoosterInfo> boosters;

    // The first row of that type, or null.
    const BoosterInfo* GetBoosterInfo(BoosterType type) const;

    // nullopt (logged) when the text is not a JSON object; a row of an unknown type
    // is left out with an error line.
    static std::optional<BoosterSO> Parse(const std::string& text, const std::string& source);
    std::string ToJson() const;
};

}  // namespace game
