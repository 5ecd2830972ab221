#pragma once
// PLACEHOLDER (home manager): the bottom bar's panel switch, enough for the home
// screen to run. The home manager's own work replaces this file.
#include <vector>

#include "game/Configs/GameVariables.h"
#include "game/UI/HomeButton.h"
#include "game/Utils/Singleton.h"

namespace engine::ui {
class Canvas;
}

namespace game {

class UIHome;
class UIReward;

class HomeManager : public SingletonBase<HomeManager> {
public:
    std::vector<HomeButton*> homeButtons;
    engine::ui::Canvas* panelBot = nullptr;
    UIHome* homePanel = nullptr;
    engine::Transform* uiCoin = nullptr;
    engine::Transform* boosterRcvPos = nullptr;
    HomeBtnType curPanel = HomeBtnType::None;
    GameVariables* vars = nullptr;  // the toast

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetActionAllPanels();
    void SelectPanel(HomeBtnType type);
    void SetPanelBotLayer(int layer);
    void ClaimRewards(const std::vector<UIReward*>& items);

private:
    bool actionsSet_ = false;
};

}  // namespace game
