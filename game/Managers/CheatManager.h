#pragma once
// The hidden cheat panel of the game scene: six presses of the settings popup's
// cheat button within 3 s open an access-code prompt, and the right code opens a
// panel that wins, loses or jumps levels, sets coins, cycles the in-game theme,
// switches no-ads and opens the analytics console. The code is a setting
// ("cheat_access_code"); an empty one turns the panel off. Neither the code nor a
// typed attempt is ever logged.
#include <memory>
#include <optional>
#include <string>

#include "game/Board/BoardScenery.h"
#include "game/Configs/GameVariables.h"
#include "game/SO/BgCollectionSO.h"
#include "game/Utils/Singleton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Selectable.h"

namespace game {

class CheatManager : public SingletonBase<CheatManager> {
public:
    explicit CheatManager(GameVariables& vars) : coin(vars.coin), currentLevel(vars.currentLevel), isNoAds(vars.isNoAds) {}

    engine::ui::InputField* levelInput = nullptr;
    engine::ui::InputField* coinInput = nullptr;
    engine::GameObject* cheatPanel = nullptr;
    int count = 0;
    engine::GameObject* panelPassword = nullptr;
    engine::ui::InputField* passwordInput = nullptr;
    engine::GameObject* cheatShow = nullptr;
    engine::ui::Toggle* toggleTurn = nullptr;
    std::shared_ptr<const BgThemeSO> bgThemeSO;
    // The board's scenery pieces (BoardScenery), the ones the in-game bar dresses.
    engine::SpriteRenderer *root = nullptr, *ground = nullptr, *deco = nullptr, *rootCover = nullptr, *sign = nullptr,
                           *road = nullptr, *bg = nullptr;
    engine::IntVar& coin;
    engine::IntVar& currentLevel;
    engine::BoolVar& isNoAds;
    int currentThemeIndex = 0;

    void Start() override;
    void OnClick();
    void ConfirmButton();
    void ClosePanel();
    void Turn(bool isOn);

    void Win();
    void Lose();
    void NextLevel();
    void BackLevel();
    void SetLevel();
    void SetCoin();
    void ChangeBgIngame();
    void LoadBgIngame();
    void ToggleNoAds();
    void DebugTracking();

    // A whole number as typed: digits with an optional leading minus, within int.
    static std::optional<int> ParseWhole(const std::string& text);

private:
    void JumpTo(int level);
    engine::DelayHandle reset_;
};

// The panel's canvas (root "CheatManager", above the popups and the banner) and its
// manager, in the game scene, changing the board's scenery.
CheatManager* BuildCheatManager(GameVariables& vars, const BoardScenery& scenery);

}  // namespace game
