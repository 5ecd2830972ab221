#pragma once
// The currency counters. UICoin shows the player's coins at the top right on a canvas
// of its own under the popup canvas: it follows each coin change with a count-up,
// holds its number while OnUpdateCoinText(false) is in force and, released, counts
// from the number it shows to the true total. The plus button opens the shop.
#include "game/Configs/GameVariables.h"
#include "game/PopupFactory/CoinFocus.h"
#include "platform/engine/Object.h"

namespace engine::ui {
class Button;
class Canvas;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class PopupManager;
class TweenNumber;

class UICurrency : public engine::Component, public CoinCounterFocus {
public:
    engine::ui::Text* valueText = nullptr;
    engine::GameObject* moreIcon = nullptr;
    engine::ui::Button* moreBtn = nullptr;  // may be absent
    engine::ui::Image* icon = nullptr;      // also where flying coins land
    engine::ui::Canvas* canvas = nullptr;   // nested: its own sorting is what Forcus switches
    TweenNumber* tweenNumber = nullptr;

    void Awake() override;
    virtual void TweenText(int currentValue, int finalValue);
    virtual void DoMoreAction() {}
    virtual void Active(bool value);
    virtual void ActiveMoreIcon(bool value);
    // Drawn inline in the popup canvas, above the screens (a popup that shows coins).
    void Forcus() override;
    // Drawn at its own order, below every popup.
    void UnForcus() override;
    engine::Transform* GetIconTrf() override;
};

class UICoin : public UICurrency {
public:
    static constexpr const char* kShopMissing = "UICoin: PopupShop is not available yet; skipped";

    GameVariables* vars = nullptr;  // coin, currentLevel, gameState, OnUpdateCoinText
    bool isUpdateText = true;
    engine::WeakRef<PopupManager> stack;  // the screen stack the plus button queues on

    void OnEnable() override;
    void OnDisable() override;
    void UpdateCoin(int value);
    void UpdateText(bool value);
    void DoMoreAction() override;

    // The number shown now (0 when it does not read as one).
    int shown() const;

    // The counter of the game scene: built under `popupCanvas` (after the stack's screens,
    // before its overlays) and installed on the stack as its uiCoin.
    static UICoin* Build(engine::GameObject* popupCanvas, PopupManager* stack, GameVariables* vars);

private:
    engine::SubscriptionOwner whileEnabled_;
};

}  // namespace game
