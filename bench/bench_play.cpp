// Play figure: a level of 40 cars, 4 garages and 150 passengers played by the autoplay
// tool on an unthrottled fake clock (no drawing). Items are simulated frames, so
// items_per_second is simulated frames per second of CPU; "x_realtime" divides it by 60.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/Board/BoardBuilder.h"
#include "game/Managers/DataManager.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/GuestManager.h"
#include "game/Managers/GuestQueueBuilder.h"
#include "game/Managers/ParkingLotManager.h"
#include "game/Tools/Autoplay.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"

namespace {

using namespace game;

// Eight columns of four cars facing up (rows alternate 4 and 6 seats) and, behind them,
// four garages of two cars each that feed the columns: 40 cars. 150 passengers whose
// colours follow the cars from the front row back (fewer than the seats, so the level
// ends in a loss or with nothing left to tap; the autoplay then starts it again).
LevelData BigLevel() {
    LevelData level;
    int guests = 0;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 8; ++col) {
            auto car = std::make_shared<CarData>();
            car->eColor = static_cast<ObjectColor>((row + col) % 11);
            car->size = static_cast<CarSize>(row % 2);
            car->position = {-3.85f + 1.1f * col, 2.0f - 1.6f * row};
            level.carDatas.push_back(car);
            const int n = std::min(row % 2 ? 6 : 4, 150 - guests);
            if (n > 0) level.guestDatas.push_back({car->eColor, n});
            guests += n;
        }
    for (int i = 0; i < 4; ++i) {
        auto g = std::make_shared<GarageInfo>();
        g->direction = Direction::Top;
        g->position = {-3.3f + 2.2f * i, -4.6f};
        for (int k = 0; k < 2; ++k) {
            auto car = std::make_shared<CarData>();
            car->eColor = static_cast<ObjectColor>((i + k) % 11);
            g->cars.push_back(car);
            const int n = std::min(4, 150 - guests);
            if (n > 0) level.guestDatas.push_back({car->eColor, n});
            guests += n;
        }
        level.garageDatas.push_back(g);
    }
    return level;
}

struct PlayRig {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "curbside_bench_play";
    std::string savedRoot = engine::Resources::Root();
    GameVariables vars;
    engine::Engine engine{std::make_unique<engine::FakeClock>()};
    Autoplay* autoplay = nullptr;
    GameplayManager* gameplay = nullptr;

    PlayRig() {
        engine::Debug::SetQuiet(true);
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefs());
        engine::Random::Seed(7);
        const auto boardAssets = BoardAssets::Load();
        const auto guestAssets = GuestAssets::Load();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "Levels");
        std::ofstream(dir / "Levels" / "1.json") << LevelDataToJson(BigLevel());
        engine::Resources::SetRoot(dir.string());

        DataManager* data = engine::GameObject::Create("DataManager")->AddComponent<DataManager>(vars);
        BoardObjects objs = BoardBuilder::Build(boardAssets, vars);
        objs.board->levelSource = [data] { return data->levelData(); };
        GuestQueueBuilder::Build(guestAssets, vars, boardAssets->layout.queueArea, objs.root);
        gameplay = objs.gameplay;
        camera = objs.camera;
        engine.StepFrames(1);
        data->Load();
        Restart();
    }
    ~PlayRig() {
        engine::Resources::SetRoot(savedRoot);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // A fresh autoplay on a fresh start of the level.
    void Restart() {
        if (autoplay) engine::GameObject::Destroy(autoplay->gameObject());
        engine.StepFrames(1);
        vars.currentLevel = 1;
        vars.gameState = GameState::None;
        vars.gameState = GameState::Ingame;
        autoplay = engine::GameObject::Create("Autoplay")->AddComponent<Autoplay>();
        autoplay->vars = &vars;
        autoplay->cam = camera;
        autoplay->stuckAfter = 10;
    }
    engine::Camera* camera = nullptr;
};

void BM_AutoplayBigLevel(benchmark::State& state) {
    PlayRig rig;
    int64_t frames = 0, plays = 0, taps = 0;
    for (auto _ : state) {
        if (rig.autoplay->result() != Autoplay::Result::Running) {
            state.PauseTiming();
            ++plays;
            taps += rig.autoplay->taps();
            rig.Restart();
            state.ResumeTiming();
        }
        rig.engine.StepFrames(1);
        ++frames;
    }
    state.SetItemsProcessed(frames);
    state.counters["x_realtime"] = benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
    state.counters["plays_ended"] = static_cast<double>(plays);
    state.counters["taps_per_play"] = plays ? static_cast<double>(taps) / static_cast<double>(plays) : 0.0;
}
BENCHMARK(BM_AutoplayBigLevel)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
