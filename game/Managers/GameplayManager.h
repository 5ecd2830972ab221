#pragma once
// The level driver: starts a level, turns each tap on the board into a car action or a
// bay purchase, keeps the level clocks, raises the idle booster hint, and ends the level
// with a win or a loss, a replay or a revive. Acts only while the state is Ingame.
#include <cstdint>
#include <optional>
#include <string>

#include "game/Configs/GameVariables.h"
#include "game/Utils/Singleton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Events.h"

namespace engine {
class Camera;
}

namespace game {

class Car;
class ParkingSpace;
class View;

class GameplayManager : public SingletonBase<GameplayManager> {
public:
    static constexpr float kHintNoCar = 5.0f;     // idle seconds before the hint when no car fits
    static constexpr float kHintWithCar = 15.0f;  // ... when a car of the front colour can go
    static constexpr float kNoticeDelay = 0.2f;   // unscaled, after a loss
    static constexpr float kLosePopupDelay = 1.5f;
    static constexpr float kFirstPopupDelay = 0.5f;
    static constexpr float kShowWinDelay = 0.25f;  // unscaled, after the last car has left the lot
    static constexpr const char* kNoSpaceText = "There's no spaces left";
    static constexpr const char* kNoLevelText = "This level could not be loaded";

    // Scene wiring.
    engine::Camera* cam = nullptr;
    GameVariables* vars = nullptr;
    uint32_t touchLayer = 0;     // touch areas of cars and locked bays
    uint32_t carLayer = 0;       // read by the cars' path test
    uint32_t obstacleLayer = 0;

    bool isShowWin = false;
    bool isFirstLevelInSession = false;
    float totalTime = 0;  // unpaused seconds in the level screen since the state turned Ingame
    float navTime = 0;    // idle seconds toward the booster hint
    int numContinue = 0;

    // Heard after the end steps have run (tools and tests watch the outcome here).
    engine::Event<> OnWin;
    engine::Event<> OnShowWin;
    engine::Event<> OnLose;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

    void StartLevel();
    void ResetData();
    void Win();
    void ShowWin();
    // The last leaving car has reached the lot exit: the win popup follows once, a moment
    // later, unless the level has not been won or a new one has started by then.
    void ScheduleShowWin();
    bool levelWon() const { return levelWon_; }
    // The level-start popup of a level opened straight from launch is still to come.
    bool levelStartPopupDue() const { return firstPopupCall_.Pending(); }
    void Lose();
    void Replay();
    void Revive();

    // What a tap at a board point does: the car or bay under it, if any.
    void TapAt(engine::Vec2 worldPoint);

private:
    void OnGameState(GameState state);
    void OnPauseGame(bool paused);
    void UpdateIdleHint();
    bool HasHintCar() const;
    void TapCar(Car* car);
    void TapBay(ParkingSpace* bay);
    void PushLevelStartPopup();
    void LeaveUnloadableLevel();
    void LogLevelEnd(bool success, const std::string& loseCause);
    void LogSpentTime();

    engine::DelayHandle firstPopupCall_, noticeCall_, losePopupCall_, showWinCall_;
    bool levelWon_ = false;  // Win has run for the level now on the board
    bool subscribed_ = false;
};

}  // namespace game
