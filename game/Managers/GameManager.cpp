/*
 * Picks the opening game state and reacts to each change of it. Start subscribes before Init
 * assigns the state, so the first choice runs through OnGameState like later ones.
 */
#include "game/Managers/GameManager.h"

#include "sdk/Kernel.h"
#include "sdk/Services/AdsManager.h"
#include "sdk/Services/RemoteConfigHelper.h"

namespace game {

void GameManager::Start() {
    // None first, so the real state below always notifies.
    vars.gameState = GameState::None;
    vars.gameState.Subscribe([this](const GameState& s) { OnGameState(s); }, this);
    Init();
}

void GameManager::OnDestroy() {
    // A banner call still waiting must not fire once the manager is gone.
    bannerCall_.Kill();
}

void GameManager::Init() {
    if (playLevelDirectly) {
        vars.gameState = GameState::Ingame;
        return;
    }
    const long long goHome = ZorvanSdk::RemoteConfigHelper::GetValueInt("level_go_home", 0);
    // With a remote value of 5, level 4 opens in play and level 5 on the home screen; with the
    // default 0, level 1 opens at home.
    vars.gameState = vars.currentLevel.Value() >= goHome ? GameState::Home : GameState::Ingame;
}

void GameManager::OnGameState(GameState state) {
    switch (state) {
        case GameState::Home:
            location = "outgame";
            eScreen = EScreen::Home;
            // A return home inside the delay must not bring the banner up afterwards.
            bannerCall_.Kill();
            if (auto* ads = ZorvanSdk::Kernel::Resolve<ZorvanSdk::AdsManager>()) ads->HideBanner();
            break;
        case GameState::Ingame:
            location = "ingame";
            eScreen = EScreen::Ingame;
            // Entering a level again restarts the wait instead of leaving two calls pending.
            bannerCall_.Kill();
            bannerCall_ = engine::Tweens::DelayedCall(kBannerDelay, [] {
                              if (auto* ads = ZorvanSdk::Kernel::Resolve<ZorvanSdk::AdsManager>()) ads->ShowBanner();
                          }, true)
                              .SetLink(this);
            break;
        case GameState::None:
            break;
    }
}

}  // namespace game
