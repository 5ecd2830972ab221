#pragma once
// The bar shown during a level: "Level N", replay (an interstitial may play first),
// shop, settings and no-ads buttons and the starter widget. From level 2 on the extra
// objects show, with the no-ads button while ads are on or the starter widget while
// they are off. At each level start the board's scenery takes the theme of the
// background in use. UI paths: "UIIngame/BtnSetting", "UIIngame/BtnReplay", ...
#include <string>
#include <vector>

#include "game/Configs/GameVariables.h"
#include "platform/engine/Object.h"
#include "platform/engine/Sprite.h"

namespace engine::ui {
class Button;
class Canvas;
class Text;
}  // namespace engine::ui

namespace game {

class PopupManager;
class WidgetStarter;
struct BoardObjects;

class UIIngame : public engine::Component {
public:
    engine::ui::Button* replayBtn = nullptr;
    engine::ui::Button* settingBtn = nullptr;
    engine::ui::Button* shopBtn = nullptr;
    engine::ui::Button* noAdsBtn = nullptr;
    WidgetStarter* widgetStarter = nullptr;
    engine::ui::Text* levelText = nullptr;
    std::vector<engine::GameObject*> objects;
    // The board's scenery pieces (BoardScenery).
    engine::SpriteRenderer *root = nullptr, *ground = nullptr, *deco = nullptr, *rootCover = nullptr, *sign = nullptr,
                           *road = nullptr, *bg = nullptr;
    GameVariables* vars = nullptr;  // currentLevel, isNoAds, OnStartLevel
    PopupManager* popups = nullptr;  // null: the scene's

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnStartLevel();
    void UpdateLevelText();
    void ActiveUI(bool isActive);
    void LoadTheme();
    void ActiveNoAds(bool value);

private:
    PopupManager* Popups() const;
    bool wired_ = false;
    engine::SubscriptionOwner whileEnabled_;
};

// The bar under the in-game canvas, dressing the board's scenery pieces.
UIIngame* BuildIngameBar(engine::ui::Canvas* canvasIngame, GameVariables& vars, PopupManager* popups,
                         const BoardObjects& board);

}  // namespace game
