#pragma once
// One passenger: a pooled figure that walks into the queue, steps forward as the queue
// advances, walks to the door of a parked car, sits in one of its seats and leaves with
// it. The end of each queue step is announced through OnReadyToEnterCar, on which the
// queue decides the next boarding.
#include <memory>
#include <string>
#include <vector>

#include "game/Configs/GameConfigs.h"
#include "platform/engine/Events.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Pool.h"

namespace engine {
class SpriteRenderer;
class SpriteAnimator;
}  // namespace engine

namespace game {

class Car;
class GuestSO;

class Guest : public engine::Component, public engine::IPoolable {
public:
    // Shared by all passengers; the passenger itself is the sender.
    static inline engine::Event<Guest*> OnReadyToEnterCar;

    static constexpr const char* kTemplate = "Guests/Guest";
    static constexpr float DELAY_TO_CAR = 0.02f;  // seconds, unscaled
    static constexpr const char* HORIZONTAL_PARAM_NAME = "Horizontal";
    static constexpr const char* VERTICAL_PARAM_NAME = "Vertical";
    static constexpr const char* SIT_PARAM_NAME = "Sit";
    static constexpr const char* MOVE_PARAM_NAME = "Move";
    static constexpr float fastSpeed = 8.0f;  // walk-in, units per second
    static constexpr engine::Vec3 SIT_SCALE{1.25f, 1.25f, 1.25f};
    static constexpr engine::Vec3 STAND_SCALE{0.8f, 0.8f, 0.8f};
    // A standing figure is lifted so that its feet are on the passenger's point; a seated
    // one sits centred on it (the seat).
    static constexpr engine::Vec3 STAND_LIFT{0, 0.3f, 0};

    // Scene wiring (set by the template).
    engine::SpriteRenderer* guestDisplay = nullptr;  // mirrored to face right
    engine::Transform* emojiWait = nullptr;          // bubble anchor while waiting
    engine::Transform* emojiSit = nullptr;           // bubble anchor while seated
    engine::SpriteAnimator* guestAnimator = nullptr; // on the figure, whose scale is STAND or SIT
    const GuestSO* guestSO = nullptr;
    float speed = 2.5f;                              // units per second
    std::shared_ptr<const void> keepAlive;           // owner of guestSO

    bool IsInCar() const { return isInCar; }
    bool IsMovingInLine() const { return isMovingInLine; }
    bool IsMovingToCar() const { return isMovingToCar; }
    ObjectColor Color() const { return color; }
    // The car this passenger booked a seat in during its current life, or null.
    Car* BookedCar() const;
    bool Mirrored() const { return mirrored_; }

    void Init(ObjectColor c);
    void ChangeColor(ObjectColor c);
    void SetDirection(engine::Vec3 target);
    // The walk-in along a path.
    void MoveTo(const std::vector<engine::Vec3>& path);
    // One step in the queue.
    void MoveTo(engine::Vec3 point);
    // Boarding: books the next seat at once, sits down on arrival.
    void MoveToCar(Car* car);
    void ShowEmoji();
    // Back to the pool. Only the car it booked can send it back: a call that reaches a
    // passenger already back in the pool, or reused since, does nothing.
    void Destroy();

    void OnDespawned() override;

private:
    void SetMove(bool on);
    void SetSeated(bool seated);
    void SetMirror(bool mirrored);
    // The twelfth place of the queue looks back along it.
    void FaceEdgeIfNeeded();

    bool isInCar = false;
    bool isMovingInLine = false;
    bool isMovingToCar = false;
    ObjectColor color = ObjectColor::None;
    engine::WeakRef<Car> car_;
    bool mirrored_ = false;
};

}  // namespace game
