#pragma once
// The home screen's bottom bar (panel switch, locked tabs, the bar canvas's order) and the
// claim fly-in of reward items leaving the reward popup while the home panel is not
// showing: coins burst towards the coin counter, other items fly one after another to
// the booster receiving point.
#include <functional>
#include <vector>

#include "game/Configs/GameVariables.h"
#include "game/UI/HomeButton.h"
#include "game/Utils/Singleton.h"
#include "platform/engine/Routine.h"

namespace engine {
class Transform;
namespace ui {
class Canvas;
}
}  // namespace engine

namespace game {

class UIReward;

class HomeManager : public SingletonBase<HomeManager> {
public:
    static constexpr float kClaimDelay = 0.2f;    // real seconds before the first item moves
    static constexpr float kItemFlight = 0.4f;    // in-back, unscaled
    static constexpr float kItemStagger = 0.15f;  // real seconds between booster items

    std::vector<HomeButton*> homeButtons;
    engine::ui::Canvas* panelBot = nullptr;
    engine::GameObject* homePanel = nullptr;  // the home panel; none counts as not active
    // Hands the items to the home panel (the home screen sets it).
    std::function<void(const std::vector<UIReward*>&)> homePanelClaim;
    engine::Transform* uiCoin = nullptr;
    engine::Transform* boosterRcvPos = nullptr;
    HomeBtnType curPanel = HomeBtnType::None;
    // The bar canvas's order for a layer; unset: the layer itself. (The home screen keeps
    // the bar over the popups while the shop shows.)
    std::function<int(int layer)> panelBotOrder;
    GameVariables* vars = nullptr;  // the toast

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetActionAllPanels();
    void SelectPanel(HomeBtnType type);
    void SetPanelBotLayer(int layer);
    void ClaimRewards(std::vector<UIReward*> items);
    engine::Routine IeClaimRewards(std::vector<UIReward*> items);

private:
    bool started_ = false;
};

}  // namespace game
