/*
 * Builds the board of cars, garages and bays from the level record and reacts to car events until
 * the level is won. Start wires the events, and Setup clears the old board before it fills the new
 * one. The car lists and the bay statuses are the shared state behind the queries, the space
 * warnings and the win check. Winning takes two steps: OnCarMoveAway declares it once nothing is
 * left to play, and OnCarLeftLot schedules the win display once the last car is gone.
 */
#include "game/Managers/ParkingLotManager.h"

#include <algorithm>

#include "game/Managers/GameplayManager.h"
#include "game/Managers/IAPManager.h"
#include "game/Managers/ZorvanTracking.h"
#include "game/Objects/Car.h"
#include "game/Objects/Garage.h"
#include "game/Objects/ParkingSpace.h"
#include "game/Popups/WarningSpace.h"
#include "platform/engine/Log.h"
#include "platform/engine/Pool.h"
#include "platform/engine/Tween.h"

namespace game {

void ParkingLotManager::Start() {
    // The car events do not depend on the shared variables, so they are connected before the check
    // that may return early.
    Car::OnMoveAway.Subscribe([this](Car* c) { OnCarMoveAway(c); }, this);
    Car::OnParking.Subscribe([this](Car* c) { OnCarParking(c); }, this);
    Car::OnMoveToParkingSpace.Subscribe([this](Car*) { Warning(); }, this);
    if (!vars) {
        engine::Debug::LogError("ParkingLotManager: no shared variables; the board does not follow the level");
        return;
    }
    vars->OnStartLevel.Subscribe([this] { Setup(); }, this);
    vars->isSelectingVipCar.Subscribe([this](const bool& v) { OnUseParkingVip(v); }, this);
    vars->isUsingMagnet.Subscribe([this](const bool& v) { OnUseMagnet(v); }, this);
    vars->gameState.Subscribe(
        [this](const GameState& s) {
            if (s == GameState::Home) Clear();
        },
        this);
}

void ParkingLotManager::Clear() {
    auto& pool = engine::ObjectPool::Get();
    std::vector<Car*> cars;
    // The list is emptied before the loop, so anything that despawning sets off sees no cars in
    // game and cannot disturb the iteration.
    cars.swap(carsInGame);
    for (Car* car : cars) {
        // Tweens are killed before the car returns to the pool; one left running could move the
        // object after it is used again.
        engine::Tweens::Kill(&car->transform());
        car->DespawnGuestInCar();
        pool.Despawn(car->gameObject());
    }
    std::vector<Garage*> gs;
    gs.swap(garages);
    for (Garage* g : gs) g->Destroy();
    carsInParking.clear();
}

// Null means there is no template for that direction, which Setup takes as the signal to stop
// building garages.
const std::string* ParkingLotManager::GarageTemplate(Direction d) const {
    switch (d) {
        case Direction::Top: return &garageTopPrefab;
        case Direction::TopRight: return &garageTopRightPrefab;
        case Direction::Right: return &garageRightPrefab;
        case Direction::Left: return &garageLeftPrefab;
        case Direction::TopLeft: return &garageTopLeftPrefab;
        default: return nullptr;
    }
}

void ParkingLotManager::Setup() {
    Clear();
    // Cars still leaving from the level before finish on their own; they are not this board's.
    carsLeaving.clear();

    if (vipParkingSpace) vipParkingSpace->Lock();
    for (size_t i = 0; i < parkingSpaces.size(); ++i) {
        ParkingSpace* bay = parkingSpaces[i];
        // Indexes 0 to 4 start open, except the VIP bay: if it is among them, only four bays are
        // open.
        if (i <= 4 && bay != vipParkingSpace)
            bay->Unlock();
        else
            bay->Lock();
        bay->ActiveSortingGroup(false);
        bay->StopWarning();
    }

    // Asked only after the bays are reset, so a level without a record still leaves them in their
    // starting state.
    levelData_ = levelSource ? levelSource() : nullptr;
    if (!levelData_) {
        engine::Debug::LogError("ParkingLotManager: no level record; the board stays empty");
        return;
    }
    if (!carContainer) {
        engine::Debug::LogError("ParkingLotManager: no car container; the board stays empty");
        return;
    }
    // A factor of 0 would flatten the board and a negative one would mirror it, so both are
    // replaced by 1.
    const float s = levelData_->scaleFactor > 0 ? levelData_->scaleFactor : 1.0f;
    carContainer->SetLocalScale({s, s, s});

    auto& pool = engine::ObjectPool::Get();
    for (const auto& record : levelData_->carDatas) {
        engine::GameObject* go = pool.SpawnLocal(carPrefab, carContainer->gameObject());
        Car* car = go ? go->GetComponent<Car>() : nullptr;
        if (!car) {
            engine::Debug::LogError("ParkingLotManager: template " + carPrefab + " gives no car");
            // All cars share one template, so the loop ends at the first failure; garages are
            // still built.
            break;
        }
        const engine::Vec2 p = record->position.Value();
        // The height is used as depth too, so a record at (2, 3) is placed at (2, 3, 3).
        car->transform().SetPosition({p.x, p.y, p.y});
        // A pooled object may still carry the scale of its last use; the board's own scale comes
        // from the container.
        car->transform().SetLocalScale({1, 1, 1});
        car->Init(record, true);
        carsInGame.push_back(car);
    }

    for (size_t i = 0; i < levelData_->garageDatas.size(); ++i) {
        const auto& info = levelData_->garageDatas[i];
        const std::string* name = GarageTemplate(info->direction);
        if (!name) {
            // No garage art opens downwards; the set-up of garages ends here.
            engine::Debug::LogError("ParkingLotManager: garage " + std::to_string(i) + " faces " +
                                    EnumName(info->direction) + ", which has no template; it and the garages after it are not built");
            return;
        }
        engine::GameObject* go = pool.SpawnLocal(*name, carContainer->gameObject(), engine::SpawnRotation::Template);
        Garage* garage = go ? go->GetComponent<Garage>() : nullptr;
        if (!garage) {
            engine::Debug::LogError("ParkingLotManager: template " + *name + " gives no garage");
            return;
        }
        const engine::Vec2 p = info->position.Value();
        garage->transform().SetPosition({p.x, p.y, p.y});
        garage->transform().SetLocalScale({1, 1, 1});
        garage->Init(info);
        garages.push_back(garage);
    }
}

// Picks the first empty bay in list order. The VIP bay is not left out, so it can be returned
// while its status is Empty.
ParkingSpace* ParkingLotManager::GetEmptyParkingSpace() const {
    for (ParkingSpace* bay : parkingSpaces)
        if (bay->CurrentStatus() == ParkingSpaceStatus::Empty) return bay;
    return nullptr;
}

int ParkingLotManager::GetEmptySpaceLeft() const {
    int n = 0;
    for (ParkingSpace* bay : parkingSpaces) n += bay->CurrentStatus() == ParkingSpaceStatus::Empty ? 1 : 0;
    return n;
}

// True when no bay is empty and each busy bay is matched by a parked car. With five busy bays and
// four parked cars the answer is still false, because one bay is taken by a car not yet counted as
// parked. Bays in other statuses do not count.
bool ParkingLotManager::IsFullSpace() const {
    int busy = 0;
    for (ParkingSpace* bay : parkingSpaces) {
        if (bay->CurrentStatus() == ParkingSpaceStatus::Empty) return false;
        busy += bay->CurrentStatus() == ParkingSpaceStatus::Busy ? 1 : 0;
    }
    return busy == static_cast<int>(carsInParking.size());
}

bool ParkingLotManager::HasCarFull() const {
    for (Car* car : carsInParking)
        if (car->IsFull()) {
            engine::Debug::Log("abc " + car->name());
            return true;
        }
    return false;
}

// The VIP bay is ignored because Setup locks it on every board; counting it would keep the answer
// false.
bool ParkingLotManager::IsMaxSpace() const {
    for (ParkingSpace* bay : parkingSpaces)
        if (bay != vipParkingSpace && bay->IsLock()) return false;
    return true;
}

bool ParkingLotManager::IsParked(const Car* car) const {
    return std::find(carsInParking.begin(), carsInParking.end(), car) != carsInParking.end();
}

// Does not ask CanMove, so a car that is blocked still counts as possible; GetTutCar is stricter.
bool ParkingLotManager::HasPossibleClickCar() const {
    for (Car* car : carsInGame)
        if (!IsParked(car) && !car->IsMoving()) return true;
    return false;
}

// Finds the first car that can drive out and matches the colour of the guest at `index`. Null
// without a level record, for an index outside the guest list, or when no car fits.
Car* ParkingLotManager::GetTutCar(int index) {
    if (!levelData_ || index < 0 || index >= static_cast<int>(levelData_->guestDatas.size())) return nullptr;
    const ObjectColor color = levelData_->guestDatas[index].eColor;
    for (Car* car : carsInGame)
        if (!IsParked(car) && !car->IsMoving() && car->CanMove() && car->Color() == color) return car;
    return nullptr;
}

void ParkingLotManager::UnlockNextSpace(EarnBy earnBy) {
    for (ParkingSpace* bay : parkingSpaces)
        if (bay != vipParkingSpace && bay->IsLock()) {
            bay->Unlock();
            bay->Warning();
            // One call opens one bay, the first locked one in list order.
            break;
        }

    const int level = vars ? vars->currentLevel.Value() : 0;
    const std::string name = "revive_out_of_space";
    switch (earnBy) {
        case EarnBy::Coin:
            ZorvanTracking::LogEarnCurrency(name, "booster", 1, "lose", "out_of_space", "non_iap", level, "currency",
                                            "coin", false);
            break;
        case EarnBy::Ads:
            ZorvanTracking::LogEarnCurrency(name, "booster", 1, "lose", "out_of_space", "non_iap", level, "ads",
                                            "rwd_ads", false);
            break;
        case EarnBy::Iap:
            ZorvanTracking::LogEarnCurrency(name, "booster", 1, "lose", "out_of_space", "iap", level, "pack",
                                            IAPManager::GetProductID(ShopItemKey::SafetyNetBundle), false);
            break;
    }
    // The extra space is used the moment it is given, so its single unit is reported as earned,
    // used and spent together.
    ZorvanTracking::LogUseBooster(level, name);
    ZorvanTracking::LogSpendCurrency(name, "booster", 1, "lose", "out_of_space", std::nullopt, std::nullopt);
}

void ParkingLotManager::StopWarningAll() {
    for (ParkingSpace* bay : parkingSpaces) bay->StopWarning();
}

// `bay` must not be null. Both callers have just counted exactly one empty bay, so
// GetEmptyParkingSpace finds it.
void ParkingLotManager::WarnOnly(ParkingSpace* bay) {
    for (ParkingSpace* other : parkingSpaces)
        if (other != bay) other->StopWarning();
    bay->Warning();
}

void ParkingLotManager::Warning() {
    if (vars) vars->isNavBooster = false;
    // With two or more empty bays nothing changes here; warnings are taken back in OnCarMoveAway
    // when space frees up.
    const int empty = GetEmptySpaceLeft();
    if (empty == 0) {
        StopWarningAll();
    } else if (empty == 1) {
        WarnOnly(GetEmptyParkingSpace());
        // The popup belongs to a car taking a bay; OnCarMoveAway marks the last empty bay without
        // showing it.
        if (warningSpace) warningSpace->Show();
    }
}

void ParkingLotManager::OnCarParking(Car*) {
    // Warnings are checked when a car heads for a bay; arrival repeats the check only during a VIP
    // pick or magnet use.
    if (vars && (vars->isSelectingVipCar.Value() || vars->isUsingMagnet.Value())) Warning();
}

void ParkingLotManager::OnCarMoveAway(Car* car) {
    // With no empty bay neither branch runs, and the warnings stay as they are.
    const int empty = GetEmptySpaceLeft();
    if (empty > 1)
        StopWarningAll();
    else if (empty == 1)
        WarnOnly(GetEmptyParkingSpace());

    // Cars queued in a garage are still to come, so an empty board alone does not end the level.
    for (Garage* g : garages)
        if (g->QueuedCount() > 0) return;
    // The win depends on the leaving car already being out of carsInGame; while it is listed, the
    // board counts as unfinished.
    if (!carsInGame.empty()) return;
    GameplayManager* gm = GameplayManager::Instance();
    if (!gm || gm->levelWon()) return;  // a car before this one has won the level
    gm->Win();
    // Read again after Win, so the car is marked as last only if the level really counts as won.
    car->isLastCar = gm->levelWon();
}

void ParkingLotManager::OnCarLeftLot(Car* car) {
    auto it = std::find(carsLeaving.begin(), carsLeaving.end(), car);
    // Setup empties carsLeaving, so late cars of an earlier board end here and cannot trigger the
    // new level's win display.
    if (it == carsLeaving.end()) return;  // a car of a board before this one
    carsLeaving.erase(it);
    // The display waits for the last car on its way out, not just for the last one to start
    // moving.
    if (!carsLeaving.empty() || !carsInGame.empty()) return;
    for (Garage* g : garages)
        if (g->QueuedCount() > 0) return;
    if (auto* gm = GameplayManager::Instance()) gm->ScheduleShowWin();
}

// Raising picks only cars that stand still outside the bays, while lowering covers every car in
// game, since one raised earlier may have started moving or parked since.
void ParkingLotManager::LiftCars(bool isUse) {
    for (Car* car : carsInGame) {
        if (!isUse)
            car->ActiveSortingGroup(false);
        else if (!IsParked(car) && !car->IsMoving())
            car->ActiveSortingGroup(true);
    }
}

void ParkingLotManager::OnUseParkingVip(bool isUse) {
    if (vipParkingSpace) {
        // Switching off only lowers the bay's sorting group; its lock and idle effect are not
        // touched here.
        if (isUse) {
            vipParkingSpace->UnlockVip();
            vipParkingSpace->PlayIdleEffect(true);
        }
        vipParkingSpace->ActiveSortingGroup(isUse);
    }
    LiftCars(isUse);
}

void ParkingLotManager::OnUseMagnet(bool isUse) {
    if (isUse) {
        if (ParkingSpace* bay = GetEmptyParkingSpace()) bay->ActiveSortingGroup(true);
    } else {
        // The raised bay is not remembered and may no longer be empty, so all bays are lowered.
        for (ParkingSpace* bay : parkingSpaces) bay->ActiveSortingGroup(false);
    }
    LiftCars(isUse);
}

}  // namespace game
