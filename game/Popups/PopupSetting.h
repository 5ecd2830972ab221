#pragma once
// The settings popup (music, sound and vibration switches, the policy page, go home
// during a level, rate at home, the hidden cheat tap) and the policy popup. UI paths:
// "PopupSetting/Panel/BtnMusic", ".../BtnSound", ".../BtnVibrate", ".../BtnPolicy",
// ".../BtnGoHome", ".../BtnRate", ".../BtnCheat", ".../BtnClose";
// "PopupPolicy/Panel/BtnOpen".
#include <string>

#include "game/Configs/GameVariables.h"
#include "game/Popups/PopupBase.h"

namespace engine {
class Templates;
}
namespace engine::ui {
class Button;
}

namespace game {

class MusicButton;
class SoundButton;
class VibrateButton;

class PopupSetting : public PopupBase {
public:
    engine::ui::Button* policyBtn = nullptr;
    engine::ui::Button* cheatBtn = nullptr;
    engine::ui::Button* goHomeBtn = nullptr;
    engine::ui::Button* rateBtn = nullptr;
    GameVariables* vars = nullptr;  // gameState, OnShowNotiAlert
    std::string screen;             // "home" or "ingame", fixed at set-up

    void Build();
    void OnSetup() override;
    void OnPush(const Data* data) override;
    void OnPop() override;

    void OnPolicy();
    void OnGoHome();
    void OnRate();

    // The store's page of this application.
    static std::string StoreUrl();

    MusicButton* music = nullptr;
    SoundButton* sound = nullptr;
    VibrateButton* vibrate = nullptr;

private:
    bool leaving_ = false;
};

class PopupPolicy : public PopupBase {
public:
    engine::ui::Button* openBtn = nullptr;
    void Build();
    void OnSetup() override;
    void OnPush(const Data* data) override;
    void OnPop() override;
};

// Both templates under folder ("Popups"). The settings popup is kept cached.
void RegisterSettingPopups(engine::Templates& templates, const std::string& folder);

}  // namespace game
