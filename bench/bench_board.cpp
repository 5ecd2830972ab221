// Board figures: a level of 40 cars and 4 garages read and set up, one frame of that
// board with 6 cars driving (straight run, road and parking; no drawing), and one drawn
// frame of it standing on the software target, with and without a theme change.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/Board/BoardBuilder.h"
#include "game/Board/BoardScenery.h"
#include "game/Managers/ParkingLotManager.h"
#include "game/Objects/Car.h"
#include "game/UI/BgArt.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Render.h"

namespace {

using namespace game;

// Eight columns of five cars facing up, and four garages of three cars each beside the lot.
std::string BigLevelText() {
    LevelData level;
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 8; ++col) {
            auto car = std::make_shared<CarData>();
            car->eColor = static_cast<ObjectColor>((row * 8 + col) % 11);
            car->size = static_cast<CarSize>(row % 2);
            car->position = {-3.85f + 1.1f * col, 2.0f - 1.6f * row};
            level.carDatas.push_back(car);
        }
    const Direction facing[4] = {Direction::Top, Direction::Right, Direction::Left, Direction::TopLeft};
    for (int i = 0; i < 4; ++i) {
        auto g = std::make_shared<GarageInfo>();
        g->direction = facing[i];
        g->position = {i < 2 ? -8.0f : 8.0f, -4.0f + 3.0f * (i % 2)};
        for (int k = 0; k < 3; ++k) {
            auto car = std::make_shared<CarData>();
            car->direction = facing[i];
            car->eColor = static_cast<ObjectColor>(k);
            g->cars.push_back(car);
        }
        level.garageDatas.push_back(g);
    }
    return LevelDataToJson(level);
}

struct BoardRig {
    GameVariables vars;
    engine::Engine engine{std::make_unique<engine::FakeClock>()};
    BoardObjects objs;
    std::string text = BigLevelText();
    std::shared_ptr<LevelData> level;

    BoardRig() {
        engine::Debug::SetQuiet(true);
        objs = BoardBuilder::Build(BoardAssets::Load(), vars);
        objs.board->levelSource = [this] { return level; };
        engine.StepFrames(1);
    }
    void LoadAndSetUp() {
        auto parsed = ParseLevelData(text, "bench");
        level = std::make_shared<LevelData>(std::move(*parsed));
        vars.OnStartLevel.Raise();
    }
    // Level set up, tap areas in place, two more bays open and the front row of six driving.
    void StartSixDriving() {
        LoadAndSetUp();
        engine.StepSeconds(0.2);
        objs.board->UnlockNextSpace(EarnBy::Coin);
        objs.board->UnlockNextSpace(EarnBy::Coin);
        for (int i = 0; i < 6; ++i) objs.board->carsInGame[i]->OnClick();
    }
    int Moving() const {
        int n = 0;
        for (Car* c : objs.board->carsInGame) n += c->IsMoving();
        return n;
    }
};

void BM_BoardLoadAndSetUp(benchmark::State& state) {
    BoardRig rig;
    rig.LoadAndSetUp();  // the pool holds the cars from here on
    for (auto _ : state) {
        rig.LoadAndSetUp();
        benchmark::DoNotOptimize(rig.objs.board->carsInGame.data());
        // A frame between two level starts, as in play: cancelled calls get dropped.
        state.PauseTiming();
        rig.engine.StepFrames(1);
        state.ResumeTiming();
    }
    state.counters["cars"] = static_cast<double>(rig.objs.board->carsInGame.size());
}
BENCHMARK(BM_BoardLoadAndSetUp)->Unit(benchmark::kMicrosecond);

// The first set-up of a scene, every car and garage built fresh.
void BM_BoardLoadAndSetUpCold(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<BoardRig>();
        state.ResumeTiming();
        rig->LoadAndSetUp();
        state.PauseTiming();
        rig.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BoardLoadAndSetUpCold)->Unit(benchmark::kMicrosecond);

void BM_BoardFrameSixDriving(benchmark::State& state) {
    BoardRig rig;
    rig.StartSixDriving();
    for (auto _ : state) {
        if (rig.Moving() < 6) {
            state.PauseTiming();
            rig.StartSixDriving();
            state.ResumeTiming();
        }
        rig.engine.StepFrames(1);
    }
}
BENCHMARK(BM_BoardFrameSixDriving)->Unit(benchmark::kMicrosecond);

// Arg 0: nothing changes, the scenery and bays come from the cached layer. Arg 1: every
// frame dresses the scenery in the next background's look, so the layer is drawn again.
void BM_BoardFrameDrawn(benchmark::State& state) {
    BoardRig rig;
    auto device = engine::RenderDevice::CreateHeadless();
    engine::RenderSystem render(device.get());
    rig.engine.AddSystem(&render);
    rig.LoadAndSetUp();
    rig.engine.StepSeconds(0.5);
    const auto looks = BgLooks();
    const BoardScenery& s = rig.objs.scenery;
    size_t look = 0;
    for (auto _ : state) {
        if (state.range(0)) {
            look = (look + 1) % looks.size();
            for (engine::SpriteRenderer* p : {s.root, s.ground, s.deco, s.rootCover, s.sign, s.road, s.bg})
                p->SetSprite(ScenerySprite(looks[look].key, p->gameObject()->name()));
        }
        rig.engine.StepFrames(1);
    }
    state.counters["layer_builds"] = static_cast<double>(render.layerBuilds());
    rig.engine.RemoveSystem(&render);
}
BENCHMARK(BM_BoardFrameDrawn)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
