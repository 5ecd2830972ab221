#pragma once
// The pack widgets of the home screen and the in-game bar: each opens its pack popup.
#include <functional>
#include <vector>

#include "game/Configs/GameVariables.h"
#include "platform/engine/Object.h"

namespace engine::ui {
class Button;
}

namespace game {

class PopupManager;

class WidgetBase : public engine::Component {
public:
    engine::ui::Button* openBtn = nullptr;
    PopupManager* popups = nullptr;  // null: the scene's

    void Awake() override;
    virtual void OnClick() {}

protected:
    PopupManager* Popups() const;

private:
    bool wired_ = false;
};

// Shown while (not in a level, or ads are off) and the starter pack is not granted.
class WidgetStarter : public WidgetBase {
public:
    GameVariables* vars = nullptr;  // gameState, isNoAds, OnBuyStarter
    // The granted pack keys; unset: the shop-item service's list.
    std::function<std::vector<int>()> purchasedKeys;

    void OnEnable() override;
    void OnDisable() override;
    void OnClick() override;
    void Hide();

private:
    engine::SubscriptionOwner whileEnabled_;
};

// Shown while ads are on.
class WidgetJustFun : public WidgetBase {
public:
    GameVariables* vars = nullptr;  // isNoAds

    void OnEnable() override;
    void OnDisable() override;
    void OnClick() override;

private:
    engine::SubscriptionOwner whileEnabled_;
};

// The granted pack keys: the shop-item service's list, else the stored one.
std::vector<int> GrantedPackKeys();

}  // namespace game
