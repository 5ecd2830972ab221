#pragma once
// The reward icons: one sprite per reward id, shown by the reward items (assets/SO/RewardSO.json).
#include <optional>
#include <string>
#include <vector>

#include "game/SO/ShopSO.h"

namespace game {

struct RewardData {
    RewardID rewardID = RewardID::noAds;
    std::string icon;  // sprite name
};

class RewardSO {
public:
    static constexpr const char* kPlainIcon = "square";

    std::vector<RewardData> rewards;

    // The icon of the first row with that id; the plain icon without one.
    std::string GetRewardSprite(RewardID id) const;

    // nullopt (logged) when the text is not a JSON object; a bad row is left out and an
    // id without a row is reported.
    static std::optional<RewardSO> Parse(const std::string& text, const std::string& source);
};

}  // namespace game
