#pragma once
// Test tool: plays the running level through the same pointer path a player uses (a
// click injected at the car's screen point), picking each tap by a simple rule: a car
// of the front passenger's colour whose way is clear, else any car whose way is clear.
// Taps only when a bay is free and the board takes taps.
#include <string>

#include "game/Configs/GameVariables.h"
#include "platform/engine/Object.h"

namespace engine {
class Camera;
}

namespace game {

class Car;
class GameplayManager;
class GuestManager;
class ParkingLotManager;

class Autoplay : public engine::Component {
public:
    enum class Result { Running, Won, Lost };

    GameVariables* vars = nullptr;
    engine::Camera* cam = nullptr;
    // A level that cannot end counts as lost: nothing on the board changed for stuckAfter
    // seconds (the cars left block each other), or it ran past timeLimit. Unscaled seconds.
    double stuckAfter = 60.0;
    double timeLimit = 1800.0;

    Result result() const { return result_; }
    int taps() const { return taps_; }
    double seconds() const { return seconds_; }
    int level() const { return level_; }
    // "autoplay: won level 3 taps=12 seconds=41.27"
    std::string Summary() const;

    // The car the rule picks now, or null.
    static Car* PickCar(ParkingLotManager& board, const GuestManager* queue);

    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Finish(Result r);
    bool BoardTakesTaps() const;
    // Changes whenever a passenger boards, a car parks or leaves, or a garage releases one.
    static long long Progress(const ParkingLotManager& board, const GuestManager* queue);

    engine::WeakRef<GameplayManager> driver_;
    Result result_ = Result::Running;
    int taps_ = 0;
    int level_ = 0;
    double started_ = -1;
    double seconds_ = 0;
    int cooldown_ = 0;  // frames until the last injected click has been seen
    long long lastState_ = -1;
    double lastChange_ = 0;
};

}  // namespace game
