#pragma once
// One button of the in-game booster bar: its stock (kept in the player record), its
// unlock level, the locked / empty ("+") / in-stock looks and the press that uses a
// booster or opens the booster shop popup. The four boosters override Use only.
#include <string>

#include "game/Configs/GameConfigs.h"
#include "game/Configs/GameVariables.h"
#include "platform/engine/Object.h"

namespace engine::ui {
class Button;
class Text;
class UIParticle;
}  // namespace engine::ui

namespace game {

class ClickedButton;
class ToggleScript;

class BoosterBase : public engine::Component {
public:
    // ---- Set when the bar is built ----
    engine::ui::Button* button = nullptr;
    BoosterType type = BoosterType::sorting_guest;
    ToggleScript* toggleState = nullptr;  // stock badge: in stock / empty
    engine::ui::Text* amountText = nullptr;
    engine::GameObject* plusObj = nullptr;
    ToggleScript* toggleBg = nullptr;  // enabled / greyed
    engine::Transform* icon = nullptr;
    engine::GameObject* lockObj = nullptr;
    engine::GameObject* unlockObj = nullptr;
    engine::ui::Text* levelUnlockText = nullptr;
    engine::ui::UIParticle* unlockEffect = nullptr;
    ClickedButton* clickedButton = nullptr;
    GameVariables* vars = nullptr;  // useBoosterCount, currentLevel, isNavBooster and the booster flags

    static constexpr const char* kLockToast = "Unlock on level {0}";

    int Type() const { return static_cast<int>(type); }
    int Amount() const { return amount; }
    bool CanClick() const { return canClick; }
    bool IsLocking() const { return isLocking; }
    int LevelUnlock() const { return levelUnlock; }
    // The booster table has no row for this type: the button stays hidden.
    bool Missing() const { return missing_; }

    void Load();
    virtual void Use();
    virtual void LoadData();
    virtual void Lock();
    virtual void Unlock();
    virtual void CheckOutOfBooster();
    virtual void Add(int value, EarnBy earnBy, bool isLog, bool isUseInstantly);
    void Save();
    void LockInteract(bool value);
    void Navigate(bool value);
    void PlayUnlockEffect();

protected:
    int amount = 0;
    int levelUnlock = 0;
    bool canClick = false;
    bool isLocking = false;

    int CurrentLevel() const;
    // The record's stock of this type; a negative stock reads as 0.
    int RecordAmount() const;
    void Toast(const std::string& text) const;
    void PlaySound(KeySound key) const;
    void ClearNav() const;

private:
    bool missing_ = false;
};

class BoosterMagnet : public BoosterBase {
public:
    void Use() override;
};

class BoosterParkingVip : public BoosterBase {
public:
    void Use() override;
};

class BoosterShuffleCar : public BoosterBase {
public:
    void Use() override;
};

class BoosterSortingGuest : public BoosterBase {
public:
    void Use() override;
};

// "Unlock on level 5".
std::string FormatLockToast(int level);

}  // namespace game
