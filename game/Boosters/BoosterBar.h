#pragma once
// The booster bar built in code on the in-game canvas: four buttons in the booster
// table's order along the bottom, clear of the banner strip (150 + 20 reference units).
#include "game/Configs/GameVariables.h"
#include "platform/engine/Object.h"

namespace engine::ui {
class Canvas;
}

namespace game {

class BoosterManager;

struct BoosterBarLayout {
    static constexpr float kBottom = 170;  // banner 150 and its strip 20 stay free
    static constexpr float kButtonSize = 200;
    static constexpr float kBigIconSize = 360;
};

// The bar's sprites: button backgrounds, stock badges and the popups' big icons.
// Safe to call again.
void RegisterBoosterSprites();

// Builds "BoosterBar" with one button per booster type ("BoosterBar/magnet", ...)
// and hands the buttons and the hint arrow template to the manager.
engine::GameObject* BuildBoosterBar(engine::ui::Canvas* canvasIngame, GameVariables& vars, BoosterManager* manager);

}  // namespace game
