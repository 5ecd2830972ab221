#pragma once
// A bottom-bar button of the home screen, so far as the home manager uses it: its panel
// type, lock state, selection and click action. The bar itself comes with the home screen.
#include <functional>

#include "game/Configs/GameConfigs.h"
#include "platform/engine/Object.h"

namespace game {

class HomeButton : public engine::Component {
public:
    HomeBtnType Type = HomeBtnType::None;
    HomeBtnState State = HomeBtnState::Unlock;
    engine::GameObject* panel = nullptr;  // shown while selected, when set
    bool selected = false;

    virtual void OnSelect(bool isSelect) {
        selected = isSelect;
        if (panel) panel->SetActive(isSelect);
    }
    void SetAction(std::function<void()> action) { action_ = std::move(action); }
    // The button's click.
    void Click() {
        if (action_) action_();
    }

private:
    std::function<void()> action_;
};

}  // namespace game
