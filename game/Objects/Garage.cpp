/*
 * Holds a queue of car records and sends out the front one when its exit area is empty. A car
 * leaving its spot or a booster flag going off leads to CheckMoveCar, which tests the area, and
 * then to MoveCar, which spawns the car and starts its drive. canReleaseCar stays false until that
 * car arrives, and the car-left path waits for it.
 */
#include "game/Objects/Garage.h"

#include "game/Managers/ParkingLotManager.h"
#include "game/Objects/Car.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Pool.h"
#include "platform/engine/Sprite.h"

namespace game {

void Garage::OnEnable() {
    Car::OnMoveToParkingSpace.Subscribe([this](Car* c) { OnCarLeftSpot(c); }, &whileEnabled_);
    if (!vars) return;
    // The current values are stored before subscribing, so the first change is compared with a
    // real earlier one.
    lastVip_ = vars->isSelectingVipCar.Value();
    lastMagnet_ = vars->isUsingMagnet.Value();
    vars->isSelectingVipCar.Subscribe([this](const bool& v) { OnBoosterChanged(v, lastVip_); }, &whileEnabled_);
    vars->isUsingMagnet.Subscribe([this](const bool& v) { OnBoosterChanged(v, lastMagnet_); }, &whileEnabled_);
}

void Garage::OnDisable() { whileEnabled_.EndSubscriptions(); }

void Garage::OnCarLeftSpot(Car*) {
    if (QueuedCount() > 0 && canReleaseCar) CheckMoveCar();
}

// A booster that has just been used up may have emptied the exit; this test does not
// wait for an earlier release to arrive.
void Garage::OnBoosterChanged(bool value, bool& last) {
    const bool was = last;
    last = value;
    // Acts on the step from true to false; switching a booster on does nothing here.
    if (QueuedCount() > 0 && !value && was) CheckMoveCar();
}

void Garage::Init(std::shared_ptr<game::GarageInfo> info) {
    garageInfo = std::move(info);
    // Marks a new use of this garage, so a car sent out in an earlier one cannot set canReleaseCar
    // when it arrives.
    ++life_;
    canReleaseCar = true;
    WriteCount();
    UpdateLight();
}

void Garage::WriteCount() {
    if (carCount) carCount->text = std::to_string(QueuedCount());
}

void Garage::UpdateLight() {
    if (!carLight) return;
    // Tested first because front() needs a record in the queue.
    if (QueuedCount() == 0) {
        carLight->SetEnabled(false);
        return;
    }
    const std::string* sprite = carSO ? carSO->GetGarageLightSprite(garageInfo->cars.front()->eColor) : nullptr;
    if (!sprite) return;
    carLight->SetSprite(*sprite);
    carLight->SetEnabled(true);
}

engine::PolygonCollider2D* Garage::ExitFor(CarSize size) const {
    return size == CarSize::Big10Slots ? entrance10Slot : entrance4Slot;
}

void Garage::CheckMoveCar() {
    if (QueuedCount() == 0) return;
    engine::PolygonCollider2D* area = ExitFor(garageInfo->cars.front()->size);
    if (!area) {
        engine::Debug::LogError("Garage " + name() + " is missing its exit, spawn point or board; its cars stay queued");
        return;
    }
    std::vector<engine::PolygonCollider2D*> found;
    if (engine::Physics2D::OverlapCollider(area, layerMask, found) < 1) MoveCar();
}

void Garage::MoveCar() {
    if (QueuedCount() == 0) return;
    std::shared_ptr<CarData> record = garageInfo->cars.front();
    engine::PolygonCollider2D* area = ExitFor(record->size);
    ParkingLotManager* board = ParkingLotManager::Instance();
    // Checked before anything changes, so a failure leaves the queue and canReleaseCar as they
    // were.
    if (!area || !board || !board->carContainer || !spawnPoint) {
        engine::Debug::LogError("Garage " + name() + " is missing its exit, spawn point or board; its cars stay queued");
        return;
    }
    canReleaseCar = false;

    engine::GameObject* go = engine::ObjectPool::Get().Spawn(carPrefab, spawnPoint->position(),
                                                            engine::SpawnRotation::Identity,
                                                            board->carContainer->gameObject());
    Car* car = go ? go->GetComponent<Car>() : nullptr;
    if (!car) {
        engine::Debug::LogError("Garage: template " + carPrefab + " gives no car");
        // No car will arrive to set this, so it is given back here.
        canReleaseCar = true;
        return;
    }
    // The car stays at size zero through Init, until MoveOutOfGarage lets it grow.
    car->transform().SetLocalScale({0, 0, 0});
    board->carsInGame.push_back(car);
    car->Init(record, false);

    const engine::Vec3 exit = area->transform().position();
    engine::WeakRef<Garage> self(this);
    const uint64_t life = life_;
    // Depth is set to the exit's y: an exit at (3, -2) gives z = -2.
    car->MoveOutOfGarage({exit.x, exit.y, exit.y}, [self, life] {
        if (Garage* g = self.get(); g && g->life_ == life) g->canReleaseCar = true;
    });

    // Count and light are refreshed after the removal, so they show the next car.
    garageInfo->cars.erase(garageInfo->cars.begin());
    WriteCount();
    UpdateLight();
}

void Garage::Destroy() { engine::ObjectPool::Get().Despawn(gameObject()); }

}  // namespace game
