#pragma once
// The game scene's mode: opens on the home screen or straight in a level, keeps the
// current screen and location for analytics, and shows the banner ad in a level.
#include <string>

#include "game/Configs/GameVariables.h"
#include "game/Utils/Singleton.h"
#include "platform/engine/Tween.h"

namespace game {

class GameManager : public SingletonBase<GameManager> {
public:
    static constexpr float kBannerDelay = 3.0f;  // seconds, unscaled

    explicit GameManager(GameVariables& vars) : vars(vars) {}

    void Start() override;
    void OnDestroy() override;

    // Home when the current level is at least the remote "level_go_home" (default 0), else
    // Ingame; always Ingame when a level was asked for on the command line.
    void Init();
    static inline bool playLevelDirectly = false;

    GameVariables& vars;
    std::string location;           // "ingame" or "outgame"
    EScreen eScreen = EScreen::Home;

    bool bannerPending() const { return bannerCall_.IsActive(); }

private:
    void OnGameState(GameState state);
    engine::Tween bannerCall_;
};

}  // namespace game
