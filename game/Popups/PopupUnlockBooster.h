#pragma once
// Announces a booster that unlocks on this level: its claim button flies the big
// icon onto the bar button, then unlocks it with its effect. Not kept cached: the
// flight moves the icon out of the panel and hides the panel.
#include "game/Configs/GameVariables.h"
#include "game/Popups/PopupBase.h"
#include "game/SO/BoosterSO.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class PopupUnlockBooster : public PopupBase {
public:
    engine::ui::Text* descriptionText = nullptr;
    engine::ui::Image* boosterIcon = nullptr;
    engine::ui::Button* claimBtn = nullptr;
    GameVariables* vars = nullptr;  // isBlockInteract
    BoosterInfo info;

    // Flight timings (unscaled seconds) and the lift above the button, 0.4 board units
    // in reference units (1920 units over a board camera 2 x 10 units high).
    static constexpr float kMove = 0.75f, kScaleAt = 0.3f, kScale = 0.5f, kFadeAt = 0.7f, kFade = 0.1f;
    static constexpr float kLift = 0.4f * 96.0f;

    BoosterType type() const { return info.type; }
    bool Flying() const { return flying_; }

    void Build();
    void OnSetup() override;
    void OnPush(const Data* data) override;
    void OnPop() override;

    void Init(BoosterType type);
    void UnlockBooster();

private:
    bool hasInfo_ = false;
    bool flying_ = false;
};

}  // namespace game
