#pragma once
// One button of the home screen's bottom bar: its tab type and lock state, its
// selected looks and the panel it shows. The shop tab pushes and dismisses the shop
// popup instead of showing a panel.
#include <functional>
#include <vector>

#include "game/Configs/GameConfigs.h"
#include "game/UI/ToggleScript.h"
#include "platform/engine/Object.h"

namespace engine::ui {
class Button;
}

namespace game {

class PopupManager;

class HomeButton : public engine::Component {
public:
    HomeBtnType Type = HomeBtnType::None;
    HomeBtnState State = HomeBtnState::Unlock;
    std::vector<ToggleScript*> onSelect;
    engine::GameObject* panelDisplay = nullptr;
    engine::ui::Button* button = nullptr;
    PopupManager* popups = nullptr;  // null: the scene's
    bool selected = false;

    virtual void OnSelect(bool state);
    // The click runs the action unless a popup other than the shop is on top.
    void SetAction(std::function<void()> action);
    void Click();
    bool TakesTaps() const;

private:
    std::function<void()> action_;
    bool listening_ = false;
};

}  // namespace game
