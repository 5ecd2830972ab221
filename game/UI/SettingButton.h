#pragma once
// The settings popup's on/off buttons: each flips a shared setting, shows its state
// and reports the tap. Music and sound are volumes (on above 0; a tap sets 0 or 1),
// vibration a switch. The three survive a restart (preferences, BindSettingPrefs).
#include <string>

#include "game/Configs/GameVariables.h"
#include "platform/engine/Object.h"

namespace engine::ui {
class Button;
}

namespace game {

class ToggleScript;

class SettingButton : public engine::Component {
public:
    engine::ui::Button* button = nullptr;
    engine::GameObject* offObj = nullptr;
    ToggleScript* toggle = nullptr;

    void Awake() override;
    void OnEnable() override;

    virtual void DoToggle() {}
    virtual void UpdateVisual() {}
    virtual void Tracking() {}

protected:
    void Show(bool on);
    // The saved current level of the player record.
    static int SavedLevel();

private:
    bool wired_ = false;
};

class MusicButton : public SettingButton {
public:
    engine::FloatVar* volume = nullptr;
    void DoToggle() override;
    void UpdateVisual() override;
    void Tracking() override;
};

class SoundButton : public SettingButton {
public:
    engine::FloatVar* volume = nullptr;
    void DoToggle() override;
    void UpdateVisual() override;
    void Tracking() override;
};

class VibrateButton : public SettingButton {
public:
    engine::BoolVar* isOn = nullptr;
    void DoToggle() override;
    void UpdateVisual() override;
    void Tracking() override;
};

// Loads the two volumes and the vibration switch from preferences ("MusicVolume",
// "SoundVolume", "Vibrate"; volumes clamped to 0..1) and stores every later change.
void BindSettingPrefs(GameVariables& vars, engine::SubscriptionOwner* owner);

}  // namespace game
