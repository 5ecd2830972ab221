#pragma once
// One reward item (icon and amount), pooled from "UI/RewardItem". A coin item sends ten
// coins from `from` to `to`: they scatter over the popup canvas, fly to where `to` is
// when each sets off, and the first to land releases the held coin counter and
// sparkles `to`. The coins carry everything their flight needs, so the item may go
// back to the pool right after FlyCoin.
#include <string>

#include "game/Configs/GameVariables.h"
#include "game/SO/ShopSO.h"
#include "platform/engine/Curve.h"
#include "platform/engine/Object.h"

namespace engine {
class Templates;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class UIReward : public engine::Component {
public:
    static constexpr const char* kTemplate = "UI/RewardItem";
    static constexpr const char* kCoinTemplate = "UI/RewardCoin";
    static constexpr int kFlyCoins = 10;
    static constexpr float kCountTime = 0.5f;
    static constexpr float kScatterTime = 0.3f;
    static constexpr float kFlightTime = 0.52f;  // 0.3 + 0.22
    static constexpr float kFlightStagger = 0.05f;

    engine::ui::Image* icon = nullptr;
    engine::ui::Text* amountText = nullptr;
    std::string coinPrefab = kCoinTemplate;  // the pooled flying coin
    engine::AnimationCurve coinCurve;        // both legs of a coin's flight
    float randomRadius = 180;                // scatter, in popup-canvas units
    GameVariables* vars = nullptr;           // OnUpdateCoinText

    RewardID rewardID() const { return rewardID_; }

    void Init(RewardID rewardID, const std::string& iconSprite, int amount);
    // Coin items only. A missing `from` spawns nothing and releases the counter at once.
    void FlyCoin(engine::Transform* from, engine::Transform* to);

private:
    RewardID rewardID_ = RewardID::noAds;
};

// The reward item and its flying coin as pooled templates.
void RegisterRewardItems(engine::Templates& templates, GameVariables* vars);

}  // namespace game
