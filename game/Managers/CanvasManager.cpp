/*
 * Start() subscribes to the game state, and each change to Home or Ingame turns one canvas on and
 * the other off, while None leaves both as they are; canvases that are not set are skipped.
 */
#include "game/Managers/CanvasManager.h"

#include "platform/engine/Log.h"
#include "platform/engine/ui/Canvas.h"

namespace game {

namespace {
void Show(engine::ui::Canvas* canvas, bool on) {
    if (canvas && canvas->gameObject()) canvas->gameObject()->SetActive(on);
}
}  // namespace

void CanvasManager::Start() {
    if (!vars) {
        engine::Debug::LogError("CanvasManager: no shared variables; the canvases do not follow the game state");
        return;
    }
    vars->gameState.Subscribe([this](const GameState& s) { OnGameState(s); }, this);
}

void CanvasManager::OnGameState(GameState state) {
    switch (state) {
        case GameState::Home:
            // Shown before the other is hidden, so there is no moment with both off.
            Show(canvasHome, true);
            Show(canvasIngame, false);
            break;
        case GameState::Ingame:
            Show(canvasIngame, true);
            Show(canvasHome, false);
            break;
        case GameState::None:
            break;
    }
}

}  // namespace game
