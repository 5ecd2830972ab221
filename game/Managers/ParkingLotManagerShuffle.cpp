// The car colour shuffle of the board (the shuffle booster): the standing cars flicker
// through random colours for a moment, then the colours are settled (ShuffleRules).
#include <algorithm>

#include "game/Board/CarArt.h"
#include "game/Managers/GuestManager.h"
#include "game/Managers/ParkingLotManager.h"
#include "game/Managers/ShuffleRules.h"
#include "game/Objects/Car.h"
#include "game/Objects/Garage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteAnimator.h"

namespace game {

void ParkingLotManager::RandomCarColor() {
    randomColorCount = 0;
    if (vars) vars->isBlockInteract = true;
    SaveOriginColor();
    StopCoroutine("IeRandomCarColor");
    StartCoroutine("IeRandomCarColor", IeRandomCarColor());
}

void ParkingLotManager::SaveOriginColor() {
    originColor.clear();
    for (Car* car : carsInGame) originColor.push_back({car, car->Color()});
}

std::optional<ObjectColor> ParkingLotManager::OriginColorOf(const Car* car) const {
    for (const auto& [ref, color] : originColor)
        if (ref.get() == car) return color;
    return std::nullopt;
}

engine::Routine ParkingLotManager::IeRandomCarColor() {
    // A new level (or home) replaces the record: this shuffle then has nothing left to do.
    const std::shared_ptr<LevelData> level = levelData_;
    for (;;) {
        engine::Random rng = engine::Random::Global().Fork();
        const std::vector<Car*> cars = carsInGame;
        for (Car* car : cars) {
            if (IsParked(car) || car->IsMoving()) continue;
            const int pick = rng.Range(-1, 11);  // None and the 11 colours, uniformly
            if (pick < 0) continue;              // None: this car keeps its colour for this pass
            // A car that joined during the shuffle (released by a garage) keeps its own colour to return to.
            if (!OriginColorOf(car)) originColor.push_back({car, car->Color()});
            car->ChangeColor(static_cast<ObjectColor>(pick));
        }
        ++randomColorCount;
        co_await engine::WaitForSeconds(0.3);
        if (levelData_ != level) co_return;
        if (randomColorCount > 2) break;
    }
    ArrangeColorAfterShuffle();
    co_await engine::WaitForSeconds(0.3);
    if (levelData_ != level) co_return;
    if (vars) vars->isBlockInteract = false;
}

void ParkingLotManager::ArrangeColorAfterShuffle() {
    GuestManager* queue = GuestManager::Instance();
    const std::vector<ObjectColor> top = queue ? queue->GetTopGuestColors(50) : std::vector<ObjectColor>{};

    const std::vector<Car*> cars = carsInGame;
    std::vector<ShuffleCar> standing;
    for (size_t i = 0; i < cars.size(); ++i) {
        Car* car = cars[i];
        if (IsParked(car) || car->IsMoving()) continue;
        ShuffleCar s;
        s.id = static_cast<int>(i);
        s.name = car->gameObject()->name();
        s.position = static_cast<int>(i);
        s.seats = car->Slot();
        s.size = car->Size();
        s.current = car->Color();
        s.origin = OriginColorOf(car).value_or(s.current);
        s.clear = car->CanMove();
        standing.push_back(std::move(s));
    }
    std::vector<std::vector<ShuffleQueued>> queues;
    for (const Garage* g : garages) {
        std::vector<ShuffleQueued> q;
        if (g->garageInfo)
            for (size_t k = 0; k < g->garageInfo->cars.size(); ++k)
                q.push_back({static_cast<int>(k), g->garageInfo->cars[k]->eColor, g->garageInfo->cars[k]->size});
        queues.push_back(std::move(q));
    }

    const ShuffleOutcome out = SettleShuffle(CollapseRuns(top), standing, queues);
    for (const ShuffleOutcome::Recolor& r : out.recolors) cars[static_cast<size_t>(r.car)]->ChangeColor(r.color);
    if (out.garage) {
        Garage* g = garages[static_cast<size_t>(out.garage->garage)];
        g->garageInfo->cars[static_cast<size_t>(out.garage->index)]->eColor = out.garage->color;
        g->UpdateLight();
    }
    originColor.clear();
}

// ---- the car's side ----

void Car::ChangeColor(ObjectColor color) {
    if (!carData) return;
    carData->eColor = color;  // every rule reads the new colour at once
    // The picture follows a moment later; a later change replaces a pending one, and the
    // call dies with the car.
    pictureCall_.Cancel();
    const double delay = engine::Random::Global().Value() / 3.5;
    pictureCall_ = engine::Engine::Get().Delay(delay, [this] { ShowColorPicture(); }, true, gameObject());
}

void Car::ShowColorPicture() {
    if (!carAnimator || !carData) return;
    const CarInfoConfig* look = carSO ? carSO->GetCarConfig(carData->eColor, carData->size) : nullptr;
    if (!look) {
        engine::Debug::LogError("Car table has no look for " + EnumName(carData->eColor) + " " +
                                EnumName(carData->size) + "; " + name() + " keeps its picture");
        return;
    }
    carAnimator->SetController(CarArt::AnimSet(look->carAnimation));
}

}  // namespace game
