#pragma once
// The game's shared state: named observable variables and events. One instance is
// made at start-up and handed by reference to every component that names one of
// them, so all readers and writers of, say, `coin` share one value. Components hold
// references, never copies, and never make a second registry.
#include <string>

#include "game/Configs/GameConfigs.h"
#include "platform/engine/Events.h"

namespace game {

using GameStateEnum = engine::Observable<GameState>;
using StringVar = engine::Observable<std::string>;

class GameVariables {
public:
    GameVariables() = default;
    GameVariables(const GameVariables&) = delete;
    GameVariables& operator=(const GameVariables&) = delete;

    // The scene shell writes None before the first real state so that it always notifies.
    GameStateEnum gameState{GameState::None};

    engine::BoolVar isPauseGame;
    engine::BoolVar isBlockInteract;
    engine::BoolVar isGameOver;
    engine::BoolVar isSelectingVipCar;
    engine::BoolVar isUsingMagnet;
    engine::BoolVar isNavBooster;
    engine::BoolVar isNoAds;
    engine::BoolVar isVibrate{true};

    engine::IntVar currentLevel{1};
    engine::IntVar coin;
    engine::IntVar useBoosterCount;

    engine::FloatVar timePlay;      // seconds of the running level
    engine::FloatVar soundVolume{1.0f};  // 0 or 1, multiplied into every sound effect
    engine::FloatVar musicVolume{1.0f};  // 0 or 1

    StringVar currentVersion;

    engine::Event<> OnStartLevel;
    engine::Event<> OnStartMoveCar;
    engine::Event<const std::string&> OnShowNotiAlert;  // toast text
    engine::Event<bool> OnUpdateCoinText;  // false holds the coin counter, true releases it
    engine::Event<> OnBuyStarter;
};

}  // namespace game
