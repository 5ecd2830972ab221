#pragma once
// Switches the home and in-game canvases with the mode and hands out the popup
// canvas, the parent and scale reference of popups and fly-out animations.
#include "game/Configs/GameVariables.h"
#include "game/Utils/Singleton.h"

namespace engine::ui {
class Canvas;
}

namespace game {

class CanvasManager : public SingletonBase<CanvasManager> {
public:
    explicit CanvasManager(GameVariables* vars = nullptr) : vars(vars) {}

    void Start() override;

    engine::ui::Canvas* CanvasPopup() const { return canvasPopup; }

    engine::ui::Canvas* canvasIngame = nullptr;
    engine::ui::Canvas* canvasHome = nullptr;
    engine::ui::Canvas* canvasPopup = nullptr;
    GameVariables* vars = nullptr;  // gameState

private:
    void OnGameState(GameState state);
};

}  // namespace game
