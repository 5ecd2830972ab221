#pragma once
// One car of the board: set-up from its level record, the tap rule (look ahead from
// three points of the front edge, then drive off or bump the nearest blocker), the
// straight run, the road, parking, boarding, leaving, and the two booster moves.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/Configs/GameConfigs.h"
#include "game/Objects/LevelData.h"
#include "game/SO/CarSO.h"
#include "platform/engine/Curve.h"
#include "platform/engine/Events.h"
#include "platform/engine/Object.h"
#include "platform/engine/Pool.h"

namespace engine {
class PolygonCollider2D;
class SpriteRenderer;
class SortingGroup;
class SpriteAnimator;
class ParticleEmitter;
struct TriggerContact;
}  // namespace engine

namespace game {

class Guest;
class ParkingSpace;
class PointDirect;
class ParkingLotManager;

class Car : public engine::Component, public engine::IPoolable {
public:
    // Shared by all cars; the car itself is the sender.
    static inline engine::Event<Car*> OnMoveToParkingSpace;  // a tapped car with a clear way took a bay
    static inline engine::Event<Car*> OnParking;             // a car finished parking, by any way
    static inline engine::Event<Car*> OnMoveAway;            // a full car starts to leave its bay

    static constexpr const char* HORIZONTAL_PARAM_NAME = "Horizontal";
    static constexpr const char* VERTICAL_PARAM_NAME = "Vertical";
    static constexpr const char* PHASE2_PARAM_NAME = "Phase2";
    static constexpr const char* kTemplate = "Board/Car";

    // Scene wiring (set by the template).
    engine::PolygonCollider2D* polygonCollider = nullptr;  // main shape, car layer
    engine::PolygonCollider2D* subCollider = nullptr;      // move shape, on while running off
    engine::PolygonCollider2D* touchArea = nullptr;        // tap target, child object
    engine::PolygonCollider2D* staticCollider = nullptr;   // stays at the spot during a bump
    engine::SpriteRenderer* carDisplay = nullptr;
    engine::SpriteRenderer* arrow = nullptr;
    engine::SortingGroup* sortingGroup = nullptr;
    engine::SpriteAnimator* carAnimator = nullptr;
    engine::ParticleEmitter* smokeEffect = nullptr;
    engine::ParticleEmitter* magnetEffect = nullptr;
    engine::Transform* entrance = nullptr;  // door point
    const CarSO* carSO = nullptr;
    float speed = 14.0f;
    std::shared_ptr<const engine::AnimationCurve> curve;
    // Layer masks of the look-ahead (the level driver's settings).
    uint32_t carLayer = 0;
    uint32_t obstacleLayer = 0;
    std::shared_ptr<const void> keepAlive;  // owner of carSO and curve

    // State.
    ParkingSpace* parkingSpace = nullptr;
    std::shared_ptr<CarData> carData;
    const CarSizeConfig* carSizeConfig = nullptr;
    bool isLastCar = false;
    bool isTutCar = false;
    std::vector<Guest*> guests;
    engine::Vec2 vectorDir{0, 1};
    bool isMovingToWall = false;
    bool isBlocking = false;
    bool isMoving = false;
    bool canClick = true;
    std::vector<PointDirect*> pathNodes;
    engine::Vec3 initPos;
    const ColliderConfig* colliderConfig = nullptr;
    engine::WeakRef<engine::GameObject> blockObj;

    ObjectColor Color() const { return carData ? carData->eColor : ObjectColor::None; }
    CarSize Size() const { return carData ? carData->size : CarSize::Small4Slots; }
    int Slot() const { return carSizeConfig ? carSizeConfig->SlotCount() : 0; }
    engine::Vec2 VectorDir() const { return vectorDir; }
    bool IsMoving() const { return isMoving; }

    // Set-up and facing.
    void Init(std::shared_ptr<CarData> data, bool isSetInitPos);
    void ChangeDirection(Direction direction, bool isShowArrow);
    void SetVectorDir(Direction direction);
    void SetTouchCollider();
    void SetMoveCollider();

    // The tap rule.
    void OnClick();
    bool CanMove();
    void TakeParkingSpace(ParkingSpace* space);
    void ResetToInitPos();
    void ActiveSortingGroup(bool isActive);
    // The shuffle's recolouring: the record at once, the picture a moment later.
    void ChangeColor(ObjectColor color);

    // Road, parking, boarding and leaving.
    void EnterParkingLot();
    void ReadyToSit();
    void ChangeDirection(int index);
    engine::Vec3 GetFreeSlotPos() const;
    bool IsFull() const;
    void AddGuest(Guest* guest);
    void OnGuestEnter(Guest* guest);
    void MoveAway();
    // The booster moves. False (nothing done, callback not run) when the car cannot
    // take part: it is still leaving a garage, or no bay is there for it.
    bool MoveToVipParking(std::function<void()> callback);
    bool MoveToNormalParking(std::function<void()> callback);
    void DespawnGuestInCar();
    void Destroy();
    // Released by a garage: grow and drive to the exit point, which becomes its spot.
    void MoveOutOfGarage(engine::Vec3 endPos, std::function<void()> callback);

    // The three look-ahead points in the car's own space: the front pair, then their midpoint.
    std::vector<engine::Vec2> FrontPoints() const;
    bool StaticColliderAttached() const;
    // On its spot and going nowhere: not running, not driving back, not leaving a garage.
    bool Standing() const;

    void FixedUpdate() override;
    void OnTriggerEnter2D(const engine::TriggerContact& contact) override;
    void OnDespawned() override;
    void OnDestroy() override;

private:
    ParkingLotManager* Board() const;
    void DetachStaticCollider();
    void AttachStaticCollider();
    void SetArrowVisible(bool visible);
    void FollowRoad(const class Boundary& road);
    static void PunchBlocked(Car& other, engine::Vec2 dir, const engine::AnimationCurve* curve);
    // The taps a bump took from this car as its blocker, given back. A car leaving a
    // garage or being punched gets them when that ends.
    void ReturnTaps();

    void ShowColorPicture();
    engine::DelayHandle touchColliderCall_;
    engine::DelayHandle pictureCall_;  // the picture of a recolouring, dies with the car
    engine::WeakRef<engine::PolygonCollider2D> staticRef_;  // set when it is first detached
    bool returning_ = false;      // driving back to its spot after a bump
    bool leavingGarage_ = false;  // driving from its garage to its spot
    bool punched_ = false;        // shaken by a car that bumped it
};

}  // namespace game
