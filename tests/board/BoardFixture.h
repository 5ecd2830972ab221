/*
 * Builds the board scene anew for each test and gives tests short ways to fill a level, start it
 * and look up cars and bays. SetUp builds the objects, makes the `level` member the board's level
 * source and counts the win events. A test adds its cars and garages to `level` first and calls
 * StartLevel after that, which raises the start event and lets the clock run on.
 */
#pragma once
// The real lot (assets/Board/Board.json, the car table) around a small level record
// made in the test.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/Board/BoardBuilder.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/ParkingLotManager.h"
#include "game/Objects/Car.h"
#include "game/Objects/Garage.h"
#include "game/Objects/Guest.h"
#include "game/Objects/ParkingSpace.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Pool.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Tween.h"
#include "tests/support/CarRecord.h"

namespace boardtest {

using game::CarData;
using game::CarSize;
using game::Direction;
using game::ObjectColor;
using engine::Vec2;
using engine::Vec3;

inline std::shared_ptr<CarData> Record(Direction d, Vec2 p, ObjectColor c = ObjectColor::Blue,
                                       CarSize s = CarSize::Small4Slots) {
    return testsupport::CarRecord(d, p, c, s);
}

// Loaded on the first call and then shared by all tests in the process. The assets are const, so
// one test cannot change them for the next.
inline const std::shared_ptr<const game::BoardAssets>& Assets() {
    static std::shared_ptr<const game::BoardAssets> assets = game::BoardAssets::Load();
    return assets;
}

class BoardFixture : public ::testing::Test {
protected:
    game::GameVariables vars;  // outlives the engine, whose objects unsubscribe when destroyed
    engine::Engine engine{std::make_unique<engine::FakeClock>()};
    game::BoardObjects objs;
    std::shared_ptr<game::LevelData> level = std::make_shared<game::LevelData>();
    game::ParkingLotManager* board = nullptr;
    int wins = 0, showWins = 0;

    void SetUp() override {
        engine::Input::Reset();
        objs = game::BoardBuilder::Build(Assets(), vars);
        board = objs.board;
        // The lambda reads the member when the board asks for a level, so a test may put a new
        // LevelData in `level` before it calls StartLevel.
        board->levelSource = [this] { return level; };
        objs.gameplay->OnWin.Subscribe([this] { ++wins; });
        objs.gameplay->OnShowWin.Subscribe([this] { ++showWins; });
        engine.StepFrames(1);
    }

    // The level holds the same record that is returned, so a test can still adjust it before
    // StartLevel.
    std::shared_ptr<CarData> AddCar(Direction d, Vec2 p, ObjectColor c = ObjectColor::Blue,
                                    CarSize s = CarSize::Small4Slots) {
        auto r = Record(d, p, c, s);
        level->carDatas.push_back(r);
        return r;
    }
    std::shared_ptr<game::GarageInfo> AddGarage(Direction d, Vec2 p, std::vector<std::shared_ptr<CarData>> queue) {
        auto g = std::make_shared<game::GarageInfo>();
        g->direction = d;
        g->position = {p.x, p.y};
        g->cars = std::move(queue);
        level->garageDatas.push_back(g);
        return g;
    }
    // The level starts; the tap areas take their shapes 0.1 s later.
    void StartLevel() {
        vars.OnStartLevel.Raise();
        // Twice the 0.1 s delay, so cars can be tapped as soon as this returns.
        engine.StepSeconds(0.2);
    }
    // The index is a place in carsInGame as it is now, not a lasting name for a car. Past the end
    // it gives null, whereas Bay does not check its index.
    game::Car* CarNo(size_t i) const { return i < board->carsInGame.size() ? board->carsInGame[i] : nullptr; }
    game::ParkingSpace* Bay(size_t i) const { return board->parkingSpaces[i]; }
    int CountStatus(game::ParkingSpaceStatus s) const {
        int n = 0;
        for (auto* b : board->parkingSpaces) n += b->CurrentStatus() == s;
        return n;
    }
    // A passenger stand-in from the pool, booked into the car.
    game::Guest* Board(game::Car* car) {
        // The template registry is global and outlives a single test, so the template is
        // registered only if an earlier test has not done it.
        auto& templates = engine::Templates::Global();
        if (!templates.Has("Test/Guest"))
            templates.Register("Test/Guest", [](engine::GameObject* parent) {
                engine::GameObject* go = engine::GameObject::Create("Guest", parent);
                go->AddComponent<game::Guest>();
                return go;
            });
        engine::GameObject* go = engine::ObjectPool::Get().SpawnLocal("Test/Guest", car->gameObject());
        auto* g = go->GetComponent<game::Guest>();
        car->AddGuest(g);
        return g;
    }
    // Compares each axis by itself, z included, with a difference of eps already too much.
    static bool Near(Vec3 a, Vec3 b, float eps = 1e-3f) {
        return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps && std::fabs(a.z - b.z) < eps;
    }
};

}  // namespace boardtest
