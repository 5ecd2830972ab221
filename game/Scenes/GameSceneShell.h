#pragma once
// The game scene's manager roots, built in one fixed start order.
#include <functional>

#include "game/Configs/GameVariables.h"
#include "platform/engine/Object.h"

namespace game {

class CanvasManager;
class SOManager;
class SoundManager;
class MusicManager;
class VibrationManager;
class EffectManager;
class GameManager;

struct GameSceneShell {
    engine::GameObject* root = nullptr;
    CanvasManager* canvas = nullptr;
    SOManager* so = nullptr;
    SoundManager* sound = nullptr;
    MusicManager* music = nullptr;
    VibrationManager* vibration = nullptr;
    EffectManager* effects = nullptr;
    GameManager* game = nullptr;
};

// Builds the scene's managers under one root "GameScene" that is assembled inactive
// and switched on once, so they wake and start in exactly this order:
//   CanvasManager (with the in-game, home and popup canvases), SOManager,
//   SoundManager, MusicManager, VibrationManager, EffectManager,
//   then whatever `addListeners` puts under the root (the board, the passenger queue,
//   the level driver, the boosters ...),
//   and GameManager last, so everything above listens to `gameState` before
//   GameManager sets the first state. Objects `addListeners` makes elsewhere start
//   before all of these.
GameSceneShell BuildGameSceneShell(GameVariables& vars,
                                   const std::function<void(engine::GameObject* root)>& addListeners = {});

}  // namespace game
