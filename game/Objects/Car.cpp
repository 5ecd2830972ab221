/*
 * Takes a car from set-up to leaving the lot. OnClick casts rays from the front edge and starts a
 * straight run that FixedUpdate carries on while isMovingToWall is set; OnTriggerEnter2D ends it,
 * with a drive back after a bump or with FollowRoad when the car holds a bay. From there tween
 * callbacks hand over in turn: road, EnterParkingLot, ReadyToSit. The booster moves skip the road
 * and join at ReadyToSit. AddGuest and then OnGuestEnter fill the seats, the last one starts
 * MoveAway, and that ends in Destroy, which gives the car back to the pool. Init must therefore
 * clear what an earlier use left.
 */
#include "game/Objects/Car.h"

#include <algorithm>
#include <limits>

#include "game/Board/CarArt.h"
#include "game/Managers/BoosterManager.h"
#include "game/Managers/EffectManager.h"
#include "game/Managers/ParkingLotManager.h"
#include "game/Managers/SoundManager.h"
#include "game/Managers/TutorialManager.h"
#include "game/Objects/Boundary.h"
#include "game/Objects/Guest.h"
#include "game/Objects/ParkingSpace.h"
#include "game/Objects/PointDirect.h"
#include "game/Utils/Helper.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteAnimator.h"
#include "platform/engine/Tween.h"

namespace game {

using engine::Ease;
using engine::Tweens;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kParkTilt = -27.0f;  // degrees, the tilt of a car driving into or out of a bay

// The wired parts may be null; skipping those here lets callers switch a whole set of shapes
// without testing each pointer.
void SetOn(engine::Component* c, bool on) {
    if (c) c->SetEnabled(on);
}

void PlaySound(KeySound key, float volume) {
    if (auto* s = SoundManager::Instance()) s->PlaySound(key, false, volume);
}

}  // namespace

ParkingLotManager* Car::Board() const { return ParkingLotManager::Instance(); }

// ---- set-up and facing ----

void Car::Init(std::shared_ptr<CarData> data, bool isSetInitPos) {
    // With false, initPos keeps its old value until someone else writes it. A garage passes false,
    // since the spawn point is not the car's spot, and MoveOutOfGarage then sets the real one.
    if (isSetInitPos) initPos = transform().position();
    isMovingToWall = isBlocking = isMoving = isLastCar = isTutCar = false;
    returning_ = leavingGarage_ = punched_ = false;
    canClick = true;
    if (smokeEffect) smokeEffect->Stop();
    guests.clear();
    pathNodes.clear();
    parkingSpace = nullptr;
    blockObj = {};

    // A bump cut short (the board cleared under it) leaves the static copy behind.
    AttachStaticCollider();
    SetOn(touchArea, true);
    SetOn(polygonCollider, true);
    SetOn(subCollider, false);
    SetOn(staticCollider, true);
    SetOn(sortingGroup, false);

    carData = std::move(data);
    // A default record stands in for a null one, so the reads of carData below need no test of
    // their own.
    if (!carData) {
        engine::Debug::LogError("Car " + name() + " has no record");
        carData = std::make_shared<CarData>();
    }
    // Either lookup may give null. Slot() then counts 0 seats and the collider setters leave the
    // shapes as they are.
    carSizeConfig = carSO ? carSO->GetCarSlot(carData->size) : nullptr;
    colliderConfig = carSO ? carSO->GetColliderConfig(carData->direction, carData->size) : nullptr;
    if (!carSizeConfig || !colliderConfig)
        engine::Debug::LogError("Car table has no seats or shapes for " + EnumName(carData->direction) + " " +
                                EnumName(carData->size));
    if (carAnimator) {
        const CarInfoConfig* look = carSO ? carSO->GetCarConfig(carData->eColor, carData->size) : nullptr;
        if (look)
            carAnimator->SetController(CarArt::AnimSet(look->carAnimation));
        else
            engine::Debug::LogError("Car table has no look for " + EnumName(carData->eColor) + " " +
                                    EnumName(carData->size));
        // ReadyToSit turns this on, so a car that comes back from the pool has to start with it
        // off.
        carAnimator->SetBool(PHASE2_PARAM_NAME, false);
    }

    // Needs colliderConfig from above, because it also sets the move shape. True places the arrow
    // for this direction and shows it.
    ChangeDirection(carData->direction, true);
    // The main shapes come from the table and are right at once; only the tap area
    // waits for the animator to show the new sprite. Scaled time, like the rest of the
    // car's set-up: under a level-start popup it waits with the level.
    if (colliderConfig) {
        if (polygonCollider) polygonCollider->SetPoints(colliderConfig->touchCollider);
        if (staticCollider) staticCollider->SetPoints(colliderConfig->touchCollider);
    }
    // Cancelling first leaves one pending call when Init runs twice within 0.1 s.
    touchColliderCall_.Cancel();
    touchColliderCall_ = engine::Engine::Get().Delay(0.1, [this] { SetTouchCollider(); }, false, gameObject());
}

// The new direction goes into the record as well, so turns on the road and in the lot change
// carData too. Those turns pass false and leave the arrow alone.
void Car::ChangeDirection(Direction direction, bool isShowArrow) {
    if (carData) carData->direction = direction;
    SetVectorDir(direction);
    SetMoveCollider();
    if (!isShowArrow || !arrow || !carSO) return;
    if (const CarDirection* row = carSO->GetCarDirection(direction)) arrow->SetSprite(row->arrowSprite);
    const Vec2 off = carSO->GetOffsetArrow(direction, Size());
    arrow->transform().SetLocalPosition({off.x, off.y, 0});
    SetArrowVisible(true);
}

void Car::SetVectorDir(Direction direction) {
    // The diagonals have a slope of 1 / 1.261686, about 38.4 degrees from the horizontal, and a
    // length of about 1.61, so code that needs a distance must divide by the length. A direction
    // outside the list keeps the previous vector.
    switch (direction) {
        case Direction::Top: vectorDir = {0, 1}; break;
        case Direction::TopRight: vectorDir = {1.261686f, 1}; break;
        case Direction::Right: vectorDir = {1, 0}; break;
        case Direction::DownRight: vectorDir = {1.261686f, -1}; break;
        case Direction::Down: vectorDir = {0, -1}; break;
        case Direction::DownLeft: vectorDir = {-1.261686f, -1}; break;
        case Direction::Left: vectorDir = {-1, 0}; break;
        case Direction::TopLeft: vectorDir = {-1.261686f, 1}; break;
        default: break;
    }
    if (carAnimator) {
        carAnimator->SetFloat(HORIZONTAL_PARAM_NAME, vectorDir.x);
        carAnimator->SetFloat(VERTICAL_PARAM_NAME, vectorDir.y);
    }
    Vec3 s = transform().localScale();
    // The sign of the x scale carries the mirroring: with a y scale of 1, a car heading right gets
    // -1, and one heading left, straight up or straight down gets 1. Size is taken from y, so a
    // mirrored car that turns left comes out positive again. At scale zero the sign is lost, which
    // the growing tweens must allow for.
    s.x = vectorDir.x > 0 ? -s.y : s.y;
    transform().SetLocalScale(s);
}

void Car::SetMoveCollider() {
    if (subCollider && colliderConfig) subCollider->SetPoints(colliderConfig->colliderPoints);
}

void Car::SetTouchCollider() {
    if (colliderConfig) {
        if (polygonCollider) polygonCollider->SetPoints(colliderConfig->touchCollider);
        if (staticCollider) staticCollider->SetPoints(colliderConfig->touchCollider);
    }
    // The tap area follows the sprite now on show, not the table. Without a sprite shape it keeps
    // the paths it had.
    if (!touchArea || !carDisplay) return;
    const std::vector<std::vector<Vec2>>* shapes = CarArt::PhysicsShapes(carDisplay->sprite());
    if (!shapes || shapes->empty()) return;
    // The count must fit before the loop writes paths by index.
    if (touchArea->pathCount() != static_cast<int>(shapes->size()))
        touchArea->SetPathCount(static_cast<int>(shapes->size()));
    for (size_t i = 0; i < shapes->size(); ++i) {
        const auto& shape = (*shapes)[i];
        if (shape.empty()) continue;
        std::vector<Vec2> pts;
        pts.reserve(shape.size());
        // Shrinks the outline towards the car's origin, so a corner at (1, 0.5) ends up at (0.7,
        // 0.35) and the tap target is smaller than the picture.
        for (Vec2 p : shape) pts.push_back(p * 0.7f);
        touchArea->SetPath(static_cast<int>(i), std::move(pts));
    }
}

void Car::ActiveSortingGroup(bool isActive) { SetOn(sortingGroup, isActive); }

void Car::SetArrowVisible(bool visible) { SetOn(arrow, visible); }

// ---- the static copy ----

bool Car::StaticColliderAttached() const {
    // A car without a static shape counts as attached, so there is nothing to detach or fetch
    // back.
    return !staticCollider || staticCollider->gameObject()->parent() == gameObject();
}

void Car::DetachStaticCollider() {
    if (!staticCollider || !StaticColliderAttached()) return;
    // Kept as a weak reference because the copy now hangs under the car's parent and may be
    // destroyed before the car; OnDestroy then finds null.
    staticRef_ = staticCollider;
    staticCollider->gameObject()->SetParent(gameObject()->parent(), true);
}

void Car::AttachStaticCollider() {
    if (!staticCollider || StaticColliderAttached()) return;
    engine::Transform& t = staticCollider->transform();
    // The local pose is reset after the change of parent, so the copy lies on the car wherever the
    // car now is, not where it was left.
    staticCollider->gameObject()->SetParent(gameObject(), false);
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalEuler({0, 0, 0});
    t.SetLocalScale({1, 1, 1});
}

// The pool must get the car whole; a copy left under the board would go on standing at the old
// spot.
void Car::OnDespawned() { AttachStaticCollider(); }

void Car::OnDestroy() {
    // Destroyed while its static copy stood apart: take the copy with it.
    if (auto* s = staticRef_.get(); s && s->gameObject()->parent() != gameObject())
        engine::GameObject::Destroy(s->gameObject());
}

// ---- the tap rule ----

std::vector<Vec2> Car::FrontPoints() const {
    if (!polygonCollider || !carData) return {};
    std::vector<Vec2> pts = Helper::GetFrontPointsCollider(*polygonCollider, carData->direction);
    // Fewer than two points make no edge. The empty result makes OnClick ignore the tap, while
    // CanMove casts no ray and reports a free way.
    if (pts.size() < 2) return {};
    return {pts[0], pts[1], (pts[0] + pts[1]) * 0.5f};
}

void Car::OnClick() {
    // While the tutorial runs, just the cars marked isTutCar react.
    if (auto* tut = TutorialManager::Instance(); tut && tut->isTut && !isTutCar) return;
    if (!canClick || !carData) return;
    ParkingLotManager* board = Board();
    // The bay is looked up before the way ahead, so with a full lot a tap does nothing at all, not
    // even a bump.
    ParkingSpace* bay = board ? board->GetEmptyParkingSpace() : nullptr;
    if (!bay) return;
    // Read before anything is switched, so a car without a front edge returns unchanged.
    const std::vector<Vec2> front = FrontPoints();
    if (front.empty()) {
        engine::Debug::LogError("Car " + name() + " has no front edge; the tap is ignored");
        return;
    }

    SetOn(touchArea, false);
    SetOn(polygonCollider, false);
    // From here the copy holds the spot while the car itself moves off; a bump keeps it there
    // until the car is back.
    DetachStaticCollider();
    SetArrowVisible(false);
    // Sets the mirroring as well as the ray direction, so it has to come before TransformPoint
    // turns the local front points into world positions.
    SetVectorDir(carData->direction);

    // The rays start on the car's own edge and would hit its own shapes first. The static copy is
    // listed by itself because it no longer hangs under the car.
    const engine::ColliderIgnoreList own{polygonCollider, subCollider, touchArea, staticCollider};
    engine::RaycastHit2D best;
    float bestDistance = std::numeric_limits<float>::infinity();
    // Three points on two layers make six rays, and the shortest hit wins: with a car at 3.0 and
    // 1.2 and an obstacle at 2.5, the car at 1.2 is the blocker.
    for (Vec2 local : front) {
        const Vec2 origin = transform().TransformPoint({local.x, local.y, 0}).xy();
        for (uint32_t mask : {carLayer, obstacleLayer}) {
            engine::RaycastHit2D hit = engine::Physics2D::Raycast(origin, vectorDir, mask, own);
            if (!hit) continue;
            const float d = (hit.point - origin).Length();
            if (d < bestDistance) {
                bestDistance = d;
                best = hit;
            }
        }
    }

    if (best) {
        // Body first, then the collider's object: OnTriggerEnter2D picks its object by the same
        // rule and compares it with blockObj. If the two rules differed, the bump would not be
        // recognised on contact.
        engine::GameObject* blocker = best.body ? best.body : best.collider->gameObject();
        blockObj = blocker;
        if (auto* fx = EffectManager::Instance()) fx->ShowCarImpactEffect({best.point.x, best.point.y, 0});
        // The blocker takes no taps until the bump is over. PunchBlocked or ReturnTaps gives them
        // back.
        if (Car* other = blocker->GetComponent<Car>()) other->canClick = false;
        SetOn(subCollider, false);
        // The main shape comes back on to meet the blocker. No bay is taken on this branch, so
        // parkingSpace stays null, which is how the road contact later tells a bump from a real
        // departure.
        SetOn(polygonCollider, true);
        isMovingToWall = true;
        isBlocking = true;
        return;
    }

    TakeParkingSpace(bay);
    // Fetched back and switched off at once, so the spot is free as soon as the car sets out.
    AttachStaticCollider();
    SetOn(staticCollider, false);
    SetOn(subCollider, true);
    SetOn(polygonCollider, false);
    isBlocking = false;
    // Raised after the static and main shapes are off, because a garage tests its exit for shapes
    // inside this very call.
    OnMoveToParkingSpace.Raise(this);
}

bool Car::CanMove() {
    if (!carData) return false;
    // The main shape is switched off for the test and put back as it was. The facing is not
    // restored: SetVectorDir rewrites vectorDir and the mirroring from the record.
    const bool wasOn = polygonCollider && polygonCollider->enabled();
    SetOn(polygonCollider, false);
    SetVectorDir(carData->direction);
    bool free = true;
    const engine::ColliderIgnoreList own{polygonCollider, subCollider, touchArea, staticCollider};
    for (Vec2 local : FrontPoints()) {
        const Vec2 origin = transform().TransformPoint({local.x, local.y, 0}).xy();
        // Tests the car layer alone, without obstacles. One hit settles it, so no distances are
        // compared as they are in OnClick.
        if (engine::Physics2D::Raycast(origin, vectorDir, carLayer, own)) {
            free = false;
            break;
        }
    }
    SetOn(polygonCollider, wasOn);
    return free;
}

void Car::TakeParkingSpace(ParkingSpace* space) {
    if (!space) {
        ResetToInitPos();
        return;
    }
    parkingSpace = space;
    // The two flags end at different times: isMovingToWall covers the straight run and stops at
    // the road, isMoving lasts until ReadyToSit.
    isMoving = true;
    isMovingToWall = true;
    // Busy from the tap on, not from the arrival, so the bay is held during the whole drive.
    space->ChangeSpaceStatus(ParkingSpaceStatus::Busy);
    if (smokeEffect) smokeEffect->Play();
    PlaySound(KeySound::Car_Run, 0.5f);
}

void Car::ResetToInitPos() {
    isBlocking = false;
    // Keeps Standing() false on the way back, so another car that bumps this one does not shake it
    // and pull it to its spot in mid-drive.
    returning_ = true;
    // Speed-based, so the time follows the distance: 7 units at speed 14 take 0.5 s, after the
    // short delay. The tap area stays off until arrival.
    Tweens::Move(transform(), initPos, speed)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .SetDelay(0.05f)
        .OnComplete([this] {
            returning_ = false;
            SetArrowVisible(true);
            SetOn(touchArea, true);
            SetOn(polygonCollider, true);
            SetOn(subCollider, false);
            // The car is on its spot by now, so the copy that held it can come home without
            // shifting.
            AttachStaticCollider();
        });
}

void Car::FixedUpdate() {
    if (!isMovingToWall) return;
    const float len = vectorDir.Length();
    if (len < 0.00001f) return;
    // Dividing by the length makes diagonals as fast as straight runs. At speed 14 and a step of
    // 0.02 s the car covers 0.28 units: (0.28, 0) to the right, about (0.219, 0.174) to the top
    // right.
    const Vec2 step = vectorDir * (speed * engine::Time::fixedDeltaTime() / len);
    Vec3 p = transform().position();
    transform().SetPosition({p.x + step.x, p.y + step.y, p.z});
}

bool Car::Standing() const { return !isMovingToWall && !isBlocking && !isMoving && !returning_ && !leavingGarage_; }

void Car::ReturnTaps() {
    if (leavingGarage_ || punched_) return;
    canClick = true;
}

void Car::PunchBlocked(Car& other, Vec2 dir, const engine::AnimationCurve* curve) {
    engine::Tween punch =
        Tweens::PunchPosition(other.transform(), {dir.x * 0.06f, dir.y * 0.06f, 0}, 0.25f, 20, 1.0f);
    if (curve) punch.SetEase(*curve);
    // The callback holds the bumped car, whose transform carries the tween, and nothing of the car
    // that hit it.
    Car* o = &other;
    o->punched_ = true;
    punch.OnComplete([o] {
        o->punched_ = false;
        // Puts the car exactly on its spot, whatever the shake left over, so initPos must be right
        // for a car at rest.
        o->transform().SetPosition(o->initPos);
        o->canClick = true;
    });
}

void Car::OnTriggerEnter2D(const engine::TriggerContact& contact) {
    // Contacts of the tap area and the static copy do not count; the copy may be standing far from
    // the car.
    if (contact.ownCollider != polygonCollider && contact.ownCollider != subCollider) return;
    engine::GameObject* other = contact.body ? contact.body : contact.gameObject;
    if (isBlocking && other && blockObj.get() == other) {
        // The straight run must stop before the drive back starts, or FixedUpdate would push
        // against the tween. ResetToInitPos also clears isBlocking, so a further contact with the
        // same blocker does not repeat the bump.
        isMovingToWall = false;
        ResetToInitPos();
        PlaySound(KeySound::Car_Hit, 1.0f);
        // An obstacle has no Car and is not shaken.
        if (Car* bumped = other->GetComponent<Car>()) {
            // Only a car at rest is shaken and put back on its spot; one that is on its
            // own way (its bump, its way back, off to a bay) goes on with that.
            if (bumped->Standing())
                PunchBlocked(*bumped, vectorDir, curve.get());
            else
                bumped->ReturnTaps();
        }
        return;
    }
    // A car already on the road has isMovingToWall off, so touching another strip does not restart
    // its path.
    if (!isMovingToWall || !contact.gameObject) return;
    const Boundary* road = contact.gameObject->GetComponent<Boundary>();
    if (!road) return;
    if (!parkingSpace) {
        // A bump whose blocker went away before contact: the car holds no bay, so it
        // goes back to its spot instead of taking the road, and the blocker it never
        // reached takes taps again.
        isMovingToWall = false;
        engine::GameObject* missed = blockObj.get();
        ResetToInitPos();
        if (Car* blocker = missed ? missed->GetComponent<Car>() : nullptr) blocker->ReturnTaps();
        return;
    }
    FollowRoad(*road);
}

// ---- road and parking ----

void Car::FollowRoad(const Boundary& road) {
    isMovingToWall = false;
    pathNodes.clear();
    // Nodes give x and y; the car keeps its own depth along the road.
    const float z = transform().position().z;
    std::vector<Vec3> waypoints;
    for (engine::Transform* node : road.NodePathBoundary()) {
        if (!node) continue;
        const Vec3 p = node->position();
        waypoints.push_back({p.x, p.y, z});
        // The waypoint number is later used as an index into pathNodes, so the two lists match as
        // long as each node of the strip has a PointDirect.
        if (auto* pd = node->gameObject()->GetComponent<PointDirect>()) pathNodes.push_back(pd);
    }
    if (waypoints.empty()) {
        EnterParkingLot();
        return;
    }
    Tweens::Path(transform(), std::move(waypoints), speed)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnWaypointChange([this](int i) { ChangeDirection(i); })
        .OnComplete([this] { EnterParkingLot(); });
}

void Car::ChangeDirection(int index) {
    // An index past the list keeps the current facing.
    if (index < 0 || index >= static_cast<int>(pathNodes.size())) return;
    ChangeDirection(pathNodes[index]->direction, false);
}

void Car::EnterParkingLot() {
    SetOn(subCollider, false);
    if (!parkingSpace || !parkingSpace->entrance) {
        engine::Debug::LogError("Car " + name() + " reached the lot without a bay to enter");
        return;
    }
    const Vec3 e = parkingSpace->entrance->position();
    const Vec3 p = transform().position();
    // With equal x there is no sideways way to go and the facing stays.
    if (e.x < p.x)
        ChangeDirection(Direction::Left, false);
    else if (e.x > p.x)
        ChangeDirection(Direction::Right, false);
    // Puts the car at the height of the entrance, so this leg is level. From (2, 5) to an entrance
    // at (6, 5.2) it faces right, is set to (2, 5.2) and drives 4 units. The second leg then
    // climbs, tilted, into the bay.
    transform().SetPosition({p.x, e.y, p.z});
    const float z = p.z;
    Tweens::Move(transform(), {e.x, e.y, z}, speed)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnComplete([this, z] {
            ChangeDirection(Direction::TopLeft, false);
            transform().SetLocalEuler({0, 0, kParkTilt});
            const Vec3 b = parkingSpace->transform().position();
            Tweens::Move(transform(), {b.x, b.y, z}, speed)
                .SetSpeedBased()
                .SetEase(Ease::Linear)
                .OnComplete([this] { ReadyToSit(); });
        });
}

void Car::ReadyToSit() {
    isMoving = false;
    transform().SetLocalEuler({0, 0, 0});
    SetArrowVisible(false);
    if (carAnimator) carAnimator->SetBool(PHASE2_PARAM_NAME, true);
    // Listed before OnParking goes out, so handlers already find the car among the parked ones.
    // The road and both booster moves end here.
    if (ParkingLotManager* board = Board()) board->carsInParking.push_back(this);
    OnParking.Raise(this);
}

// ---- passengers and leaving ----

Vec3 Car::GetFreeSlotPos() const {
    // The number of guests aboard is the index of the next seat: with two aboard it is index 2,
    // the third seat. Ask before AddGuest for the same guest. A full car gives the zero vector.
    if (!carSizeConfig || guests.size() >= carSizeConfig->slotPositions.size()) return {};
    const Vec2 s = carSizeConfig->slotPositions[guests.size()];
    return {s.x, s.y, 0};
}

bool Car::IsFull() const { return static_cast<int>(guests.size()) == Slot(); }

void Car::AddGuest(Guest* guest) {
    guests.push_back(guest);
    // Adding the last guest takes the car off the parked and in-game lists and releases the bay,
    // although the car still stands there; it drives off when OnGuestEnter sees the guest of the
    // last seat.
    if (!IsFull()) return;
    if (ParkingLotManager* board = Board()) {
        auto drop = [this](std::vector<Car*>& list) { list.erase(std::remove(list.begin(), list.end(), this), list.end()); };
        drop(board->carsInParking);
        drop(board->carsInGame);
        board->carsLeaving.push_back(this);
    }
    if (parkingSpace)
        parkingSpace->ChangeSpaceStatus(parkingSpace->IsVipParking() ? ParkingSpaceStatus::Lock
                                                                     : ParkingSpaceStatus::Empty);
}

void Car::OnGuestEnter(Guest* guest) {
    // Brings a pulse that is still running back to its start, so guests entering in quick
    // succession do not build up the scale.
    Tweens::Rewind(&transform());
    const float sx = transform().localScale().x < 0 ? -1.0f : 1.0f;
    auto pulse = [&](float k, float duration, float delay) {
        Tweens::Scale(transform(), {sx * k, k, k}, duration)
            .SetLoops(2, engine::LoopType::Yoyo)
            .SetEase(Ease::InOutSine)
            .SetDelay(delay);
    };
    // Each pulse runs out and back, so 0.105 s twice gives the 0.21 s at which the second begins,
    // and the third follows at 0.42. The factor sx keeps a mirrored car mirrored.
    pulse(1.15f, 0.105f, 0.0f);
    pulse(1.06f, 0.105f, 0.21f);
    pulse(1.02f, 0.11f, 0.42f);
    auto it = std::find(guests.begin(), guests.end(), guest);
    // The seat decides, not a count of arrivals: with 4 seats the guest at index 3 starts the
    // departure. Guests must therefore enter in the order they were added.
    if (it != guests.end() && Slot() == static_cast<int>(it - guests.begin()) + 1) MoveAway();
}

void Car::MoveAway() {
    // Stops the pulses OnGuestEnter has just started, which would otherwise run on into the drive.
    Tweens::Kill(&transform());
    ParkingSpace* bay = parkingSpace;
    if (bay && bay->IsVipParking()) {
        bay->Lock();
        if (auto* boosters = BoosterManager::Instance()) boosters->Lock(BoosterType::parking_vip, false);
    }
    if (bay)
        if (auto* fx = EffectManager::Instance()) fx->ShowCoinRcvEffect(bay->transform().position());
    // Raised while parkingSpace and guests are still set, so handlers can read both.
    OnMoveAway.Raise(this);

    ChangeDirection(Direction::DownRight, false);
    transform().SetLocalEuler({0, 0, kParkTilt});
    if (smokeEffect && smokeEffect->isStopped()) smokeEffect->Play();
    const Vec3 p = transform().position();
    const float z = p.z;
    // Without an entrance the target is the car's own position, and the chain still goes on to the
    // exit.
    const Vec3 e = bay && bay->entrance ? bay->entrance->position() : p;
    Tweens::Move(transform(), {e.x, e.y, z}, speed)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnComplete([this, z] {
            parkingSpace = nullptr;
            ChangeDirection(Direction::Right, false);
            transform().SetLocalEuler({0, 0, 0});
            ParkingLotManager* board = Board();
            const Vec3 exit = board && board->parkingEntrance ? board->parkingEntrance->position()
                                                               : transform().position();
            Tweens::Move(transform(), {exit.x, exit.y, z}, speed)
                .SetSpeedBased()
                .SetEase(Ease::Linear)
                .OnComplete([this] {
                    // The board decides whether this was the last car out; the win
                    // popup's call belongs to the level driver, not to this car.
                    if (ParkingLotManager* board = Board()) board->OnCarLeftLot(this);
                    // Comes after the board has been told, while the car is still out of the pool.
                    Destroy();
                });
        });
    // Runs at once, as the tweens above have just been started: the guests go when the car pulls
    // out, not when it reaches the exit.
    DespawnGuestInCar();
}

void Car::DespawnGuestInCar() {
    std::vector<Guest*> seated;
    // The list is emptied before the first guest is destroyed, so nothing done in that call can
    // change the list being walked.
    seated.swap(guests);
    for (Guest* g : seated)
        if (g) g->Destroy();
}

void Car::Destroy() {
    // The tween callbacks hold this car; one left running would act on it after the pool has
    // handed it out again.
    Tweens::Kill(&transform());
    engine::ObjectPool::Get().Despawn(gameObject());
}

// ---- booster moves ----

bool Car::MoveToVipParking(std::function<void()> callback) {
    ParkingLotManager* board = Board();
    if (!canClick || !board || !board->vipParkingSpace) return false;
    // The spot is given up right away, static shape included, and the bay is Busy before the car
    // appears in it.
    SetArrowVisible(false);
    SetOn(polygonCollider, false);
    SetOn(touchArea, false);
    SetOn(subCollider, false);
    SetOn(staticCollider, false);
    parkingSpace = board->vipParkingSpace;
    parkingSpace->ChangeSpaceStatus(ParkingSpaceStatus::Busy);
    if (auto* fx = EffectManager::Instance()) fx->ShowCarDisappearEffect(transform().position());
    Tweens::Scale(transform(), {0, 0, 0}, 0.5f).SetEase(Ease::InBack).OnComplete([this, callback] {
        transform().SetLocalEuler({0, 0, kParkTilt});
        // Done at scale zero, where no mirroring survives. TopLeft is an unmirrored facing, so
        // growing to plain (1, 1, 1) below is right.
        ChangeDirection(Direction::TopLeft, false);
        const Vec3 b = parkingSpace->transform().position();
        transform().SetPosition({b.x, b.y, transform().position().z});
        if (auto* fx = EffectManager::Instance()) fx->ShowCarAppearEffect(b);
        parkingSpace->PlayIdleEffect(false);
        Tweens::Scale(transform(), {1, 1, 1}, 0.5f).SetEase(Ease::OutBack).OnComplete([this, callback] {
            ReadyToSit();
            if (callback) callback();
        });
    });
    // True means the move has begun; the callback runs about a second later, after the shrinking
    // and the growing.
    return true;
}

bool Car::MoveToNormalParking(std::function<void()> callback) {
    ParkingLotManager* board = Board();
    ParkingSpace* bay = board ? board->GetEmptyParkingSpace() : nullptr;
    if (!canClick || !bay) return false;
    SetArrowVisible(false);
    SetOn(polygonCollider, false);
    SetOn(touchArea, false);
    SetOn(subCollider, false);
    SetOn(staticCollider, false);
    parkingSpace = bay;
    bay->ChangeSpaceStatus(ParkingSpaceStatus::Busy);

    const Vec3 p = transform().position();
    const Vec3 b = bay->transform().position();
    // The angle between the x axis and the way to the bay. A bay straight above gives 90, and the
    // magnet effect is then turned to -27 - 90 = -117.
    const float angle = Vec2::Angle({1, 0}, (b - p).xy());
    const Vec3 s = transform().localScale();
    const Vec3 grown{s.x > 0 ? 1.3f : -1.3f, 1.3f, 1.3f};

    // The tweens overlap: the shake lasts until 0.5 s, the growing runs from 0.2 to 0.6 and ends
    // with the turn, the flight runs from 0.4 to 1.0, and the shrinking back takes 0.3 more before
    // ReadyToSit.
    engine::Tween shake = Tweens::ShakePosition(transform(), 0.5f, {0.1f, 0.1f, 0.1f}, 30, 90, true);
    if (curve) shake.SetEase(*curve);
    Tweens::Scale(transform(), grown, 0.4f).SetDelay(0.2f).OnComplete([this, angle] {
        transform().SetLocalEuler({0, 0, kParkTilt});
        ChangeDirection(Direction::TopLeft, false);
        if (!magnetEffect) return;
        engine::Transform& t = magnetEffect->transform();
        t.SetLocalEuler({kParkTilt - angle, 70, 90});
        magnetEffect->Play();
        // Read back from the transform because the limits 320 and 260 count round a full circle,
        // while the angle just set can be negative.
        const float x = t.localEulerAngles().x;
        if (x > 320)
            t.SetLocalPosition({1.33f, -0.18f, 0});
        else if (x >= 260)
            t.SetLocalPosition({0.57f, -0.29f, 0});
        else
            t.SetLocalPosition({0.08f, -0.85f, 0});
    });
    Tweens::Move(transform(), {b.x, b.y, p.z}, 0.6f)
        .SetDelay(0.4f)
        .SetEase(Ease::InCubic)
        .OnComplete([this, callback] {
            if (magnetEffect) magnetEffect->Stop();
            // Taken anew here, since the turn to TopLeft may have changed the mirroring since the
            // start.
            const float sx = transform().localScale().x < 0 ? -1.0f : 1.0f;
            Tweens::Scale(transform(), {sx, 1, 1}, 0.3f).OnComplete([this, callback] {
                ReadyToSit();
                if (callback) callback();
            });
        });
    return true;
}

// ---- garage release ----

void Car::MoveOutOfGarage(Vec3 endPos, std::function<void()> callback) {
    engine::Debug::Log(name() + " move out of garage");
    canClick = false;
    // Makes ReturnTaps hold back, so a bump during the drive cannot make the car tappable early.
    leavingGarage_ = true;
    // Its spot from now on: a bump's punch that lands before it arrives puts it there.
    initPos = endPos;
    // The garage sends the car out at scale zero, so the mirroring comes from vectorDir. Init must
    // have set that first.
    const Vec3 size = vectorDir.x > 0 ? Vec3{-1, 1, 1} : Vec3{1, 1, 1};
    Tweens::Scale(transform(), size, 0.3f).SetDelay(0.2f).SetEase(Ease::Linear);
    Tweens::Move(transform(), endPos, speed)
        .SetSpeedBased()
        .SetDelay(0.2f)
        .SetEase(Ease::Linear)
        .OnComplete([this, callback] {
            leavingGarage_ = false;
            canClick = true;
            initPos = transform().position();
            if (callback) callback();
        });
}

}  // namespace game
