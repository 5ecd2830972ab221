#pragma once
// The board of a level: the bays (ordinary ones and the VIP bay), the cars in play and
// the parked ones, the garages. Built from the loaded level record when a level starts,
// cleared when the game goes home; keeps the last-bay warnings, highlights what the VIP
// and magnet boosters may pick, and declares the win when the last car leaves.
#include <functional>
#include <optional>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "game/Configs/GameConfigs.h"
#include "game/Configs/GameVariables.h"
#include "game/Managers/SingletonBase.h"
#include "game/Objects/LevelData.h"
#include "game/SO/CarSO.h"
#include "platform/engine/Routine.h"

namespace game {

class Car;
class Garage;
class ParkingSpace;
class WarningSpace;

class ParkingLotManager : public SingletonBase<ParkingLotManager> {
public:
    std::string carPrefab = "Board/Car";
    std::string garageTopPrefab = "Board/GarageTop";
    std::string garageTopLeftPrefab = "Board/GarageTopLeft";
    std::string garageTopRightPrefab = "Board/GarageTopRight";
    std::string garageLeftPrefab = "Board/GarageLeft";
    std::string garageRightPrefab = "Board/GarageRight";
    const CarSO* carSO = nullptr;
    std::shared_ptr<const void> keepAlive;  // owner of carSO
    WarningSpace* warningSpace = nullptr;
    GameVariables* vars = nullptr;  // coin, currentLevel, the booster flags, gameState, OnStartLevel
    ParkingSpace* vipParkingSpace = nullptr;
    std::vector<ParkingSpace*> parkingSpaces;  // hand-out order
    std::vector<Car*> carsInParking;           // parked and not full, in parking order
    engine::Transform* parkingEntrance = nullptr;
    engine::Transform* carContainer = nullptr;
    std::vector<Car*> carsInGame;  // not yet full: file order, then garage cars
    std::vector<Garage*> garages;
    // Full cars of this board that have not yet reached the lot exit (waiting for their
    // last passenger or driving out). The win popup waits until none is left.
    std::vector<Car*> carsLeaving;

    // Where the loaded level record comes from (the data manager's record).
    std::function<std::shared_ptr<LevelData>()> levelSource;

    void Setup();
    void Clear();
    ParkingSpace* GetEmptyParkingSpace() const;
    int GetEmptySpaceLeft() const;
    bool IsFullSpace() const;
    bool HasCarFull() const;
    bool IsMaxSpace() const;
    bool HasPossibleClickCar() const;
    Car* GetTutCar(int index);
    void UnlockNextSpace(EarnBy earnBy);
    void StopWarningAll();
    void Warning();

    bool IsParked(const Car* car) const;
    // A full car has reached the lot exit and goes back to the pool.
    void OnCarLeftLot(Car* car);

    // Colour shuffle (the shuffle booster). The colours from before the shuffle are kept
    // per car: a full car leaving the list mid-shuffle shifts the positions of the rest.
    std::vector<std::pair<engine::WeakRef<Car>, ObjectColor>> originColor;
    int randomColorCount = 0;
    void RandomCarColor();
    void SaveOriginColor();
    engine::Routine IeRandomCarColor();
    void ArrangeColorAfterShuffle();
    std::optional<ObjectColor> OriginColorOf(const Car* car) const;
    // The record the board was last built from (null before the first set-up).
    const std::shared_ptr<LevelData>& levelData() const { return levelData_; }

    void Start() override;

private:
    void OnCarMoveAway(Car* car);
    void OnCarParking(Car* car);
    void OnUseParkingVip(bool isUse);
    void OnUseMagnet(bool isUse);
    void LiftCars(bool isUse);
    // Exactly one Empty bay blinks; the others stop first.
    void WarnOnly(ParkingSpace* bay);
    const std::string* GarageTemplate(Direction d) const;

    std::shared_ptr<LevelData> levelData_;
};

}  // namespace game
