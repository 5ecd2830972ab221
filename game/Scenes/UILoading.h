#pragma once
// The first scene's screen: starts the network-time fetch, shows the season's splash,
// loads the game scene with activation held and fills its bar toward the load's
// progress. The game scene comes in once the bar is full (or the load done), the
// level-pack service has reported itself initialised and the time fetch has ended;
// the player record is loaded between two short real-time waits.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine::ui {
class Slider;
class Image;
}  // namespace engine::ui

namespace game {

class UILoading : public engine::Component {
public:
    static constexpr int INGAME_SCENE = 1;  // "Game"
    static constexpr float kStepShare = 0.7f;
    static constexpr double kWait = 0.2;  // real seconds, before and after the record loads

    engine::ui::Slider* slider = nullptr;
    engine::ui::Image* bg = nullptr;
    engine::ui::Image* logo = nullptr;
    float currentValue = 0;
    // Runs right after the record is loaded (the command line's --level).
    std::function<void()> afterLoad;
    // The level-pack service's readiness; unset: PackServiceReady.
    std::function<bool()> packReady;
    // The time fetch's end; unset: TimeReady.
    std::function<bool()> timeReady;

    void Start() override;

    // Picks the seasonal splash.
    void CheckEvent();
    // Starts the loading routine for another scene.
    void Loading(int sceneIndex);
    engine::Routine LoadAsync(int sceneIndex);

    enum class Phase { Idle, Filling, BeforeLoad, AfterLoad, Activated };
    Phase phase() const { return phase_; }
    float step() const { return step_; }
    const std::shared_ptr<engine::AsyncOperation>& operation() const { return op_; }

    // The level-pack service's flag; a service that does not resolve counts as ready (logged once).
    static bool PackServiceReady();
    // The time fetch has ended; no time manager counts as ended (logged once).
    static bool TimeReady();

    // The screen under parent (a canvas): backdrop, logo and bar, named "UILoading/...".
    static UILoading* Build(engine::GameObject* parent);

private:
    bool GateOpen() const;
    Phase phase_ = Phase::Idle;
    float step_ = 0;
    std::shared_ptr<engine::AsyncOperation> op_;
};

}  // namespace game
