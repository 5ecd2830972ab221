#pragma once
// The home canvas's content: the home panel (settings, play, level path, pack widgets),
// the collection panel and the bottom bar on a canvas of its own, with the home manager
// that switches them. UI paths: "UIHome/BtnPlay", "UIHome/BtnSetting",
// "HomeBar/BtnHome", "HomeBar/BtnShop", "HomeBar/BtnCollection", "HomeBar/BtnLeaderboard".
#include "game/Configs/GameVariables.h"
#include "platform/engine/Object.h"

namespace engine::ui {
class Canvas;
}

namespace game {

class HomeManager;
class PopupManager;
class UIHome;
class UICollection;

struct HomeScreen {
    UIHome* home = nullptr;
    HomeManager* manager = nullptr;
    UICollection* collection = nullptr;
    engine::ui::Canvas* bar = nullptr;
    engine::Transform* homeTab = nullptr;
};

// Leaves the home canvas inactive; the canvas manager shows it with the Home state.
// Fills the home manager with the bar and the home panel.
HomeScreen BuildHomeScreen(engine::ui::Canvas* canvasHome, GameVariables& vars, PopupManager* popups,
                           HomeManager* manager);

}  // namespace game
