#pragma once
// A garage on the board with a queue of cars. Whenever its exit may have become free it
// tests the exit area and, when nothing stands there, releases the next car.
#include <cstdint>
#include <memory>
#include <string>

#include "game/Configs/GameVariables.h"
#include "game/Objects/LevelData.h"
#include "game/SO/CarSO.h"
#include "platform/engine/Object.h"

namespace engine {
class PolygonCollider2D;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace game {

class Car;

class Garage : public engine::Component {
public:
    std::shared_ptr<game::GarageInfo> garageInfo;  // its record; the queue is consumed front first
    engine::PolygonCollider2D* entrance4Slot = nullptr;   // exit area of 4- and 6-seat cars
    engine::PolygonCollider2D* entrance10Slot = nullptr;  // exit area of 10-seat cars
    engine::Transform* spawnPoint = nullptr;
    engine::SpriteRenderer* garageDisplay = nullptr;
    engine::SpriteRenderer* carLight = nullptr;
    uint32_t layerMask = 0;  // colliders that occupy the exit area
    engine::TextMesh* carCount = nullptr;
    std::string carPrefab = "Board/Car";
    const CarSO* carSO = nullptr;
    std::shared_ptr<const void> keepAlive;  // owner of carSO
    GameVariables* vars = nullptr;  // isSelectingVipCar, isUsingMagnet
    bool canReleaseCar = true;

    const std::shared_ptr<game::GarageInfo>& GarageInfo() const { return garageInfo; }

    void Init(std::shared_ptr<game::GarageInfo> info);
    void UpdateLight();
    void CheckMoveCar();
    void MoveCar();
    void Destroy();

    int QueuedCount() const { return garageInfo ? static_cast<int>(garageInfo->cars.size()) : 0; }
    // The exit area the next car needs.
    engine::PolygonCollider2D* ExitFor(CarSize size) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCarLeftSpot(Car* car);
    void OnBoosterChanged(bool value, bool& last);
    void WriteCount();

    bool lastVip_ = false;
    bool lastMagnet_ = false;
    engine::SubscriptionOwner whileEnabled_;
    uint64_t life_ = 0;  // bumped at each Init, so a release of an earlier life cannot re-arm this one
};

}  // namespace game
