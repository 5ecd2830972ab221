// Level packs and the home screen: opening a cached 200-level pack, reading one level
// from it, and one frame (layout and draw) of the home screen.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "game/Configs/GameVariables.h"
#include "game/Managers/DataManager.h"
#include "game/Managers/HomeManager.h"
#include "game/Objects/LevelData.h"
#include "game/Scenes/HomeScreen.h"
#include "platform/engine/CachedDownload.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/UiSystem.h"
#include "sdk/Services/DownloadLevelManager.h"
#include "tests/ui/FakeDrawTarget.h"

namespace {

using ZorvanSdk::DownloadLevelManager;

// A pack of 200 copies of the shipped level 1 in the cache folder.
struct CachedPack {
    // The process id keeps two runs at once from sharing a folder, which matters because the
    // destructor deletes it whole.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("curbside_bench_packs_" + std::to_string(::getpid()));
    CachedPack() {
        engine::Debug::SetQuiet(true);
        // If the level cannot be read, the pack still parses but holds 200 empty objects, and the
        // timings then describe a far smaller file.
        const std::string level = engine::Resources::LoadText("Levels/1").value_or("{}");
        std::string text = "{\"files\": {";
        // Each level goes in as a nested object, not as a quoted string, with a comma before all
        // but the first: {"files": {"101":{...},"102":{...}}}.
        for (int i = 101; i <= 300; ++i) text += (i > 101 ? ",\"" : "\"") + std::to_string(i) + "\":" + level;
        text += "}}";
        std::filesystem::create_directories(folder);
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement. PathFor() gives the path at which a CachedDownload with the same folder and
        // name looks.
        std::ofstream(engine::CachedDownload::PathFor(folder, "levels_101_300")) << text;
    }
    ~CachedPack() { std::filesystem::remove_all(folder); }
};

void BM_OpenCachedPack200(benchmark::State& state) {
    engine::Engine engine{std::make_unique<engine::FakeClock>()};
    CachedPack pack;
    for (auto _ : state) {
        // A new download object each pass makes the file read count along with the parse. The text
        // is used right after Start(), with no engine step between, so the pack must already be on
        // disk under this same name.
        engine::CachedDownload d(pack.folder, "levels_101_300", "https://cdn.example/levels_101_300");
        d.Start();
        auto files = DownloadLevelManager::ReadPack(d.text());
        benchmark::DoNotOptimize(files);
    }
}
BENCHMARK(BM_OpenCachedPack200)->Unit(benchmark::kMillisecond);

void BM_PackGetDataOneLevel(benchmark::State& state) {
    engine::Engine engine{std::make_unique<engine::FakeClock>()};
    CachedPack pack;
    engine::CachedDownload d(pack.folder, "levels_101_300", "https://cdn.example/levels_101_300");
    d.Start();
    // The result is dereferenced unchecked, so the pack must have parsed. The lambda below shares
    // ownership of the map, which keeps it alive as long as the callback.
    auto files = std::make_shared<std::map<std::string, std::string>>(*DownloadLevelManager::ReadPack(d.text()));
    DownloadLevelManager packs;
    packs.UsePack("levels_101_300", [files](const std::string& n) -> std::optional<std::string> {
        auto it = files->find(n);
        if (it == files->end()) return std::nullopt;
        return it->second;
    });
    for (auto _ : state) {
        // 150 lies within the pack's 101 to 300, so the lookup finds a real level and the fallback
        // for a missing name is not what gets timed.
        game::LevelData l = packs.GetData<game::LevelData>("150", {});
        benchmark::DoNotOptimize(l);
    }
}
BENCHMARK(BM_PackGetDataOneLevel)->Unit(benchmark::kMicrosecond);

void BM_HomeScreenFrame(benchmark::State& state) {
    engine::Debug::SetQuiet(true);
    // Memory prefs go in before DataManager loads, so the run neither depends on a saved game on
    // this machine nor changes it.
    engine::PlayerPrefs::Use(engine::MakeMemoryPrefs());
    // Declared before the engine and so destroyed after it: the home manager keeps a pointer to
    // these variables.
    game::GameVariables vars;
    engine::Engine engine{std::make_unique<engine::FakeClock>()};
    engine::ui::UiSystem& ui = engine.System<engine::ui::UiSystem>();
    ui.SetScreenSize(540, 960);
    engine::GameObject::Create("DataManager")->AddComponent<game::DataManager>(vars)->Load();
    auto* mgr = engine::GameObject::Create("HomeManager")->AddComponent<game::HomeManager>();
    mgr->vars = &vars;
    engine::ui::Canvas* canvas = engine::ui::CreateCanvas("CanvasHome", 1);
    game::BuildHomeScreen(canvas, vars, nullptr, mgr);
    canvas->gameObject()->SetActive(true);
    engine.StepFrames(3);
    uitest::FakeDrawTarget target(540, 960, false);
    // Only layout and draw are timed. The engine is not stepped in the loop, so component updates
    // stay out of the figure.
    for (auto _ : state) {
        ui.Layout();
        ui.Draw(target);
    }
    // One target takes the draws of the whole loop, hence the division by the iteration count.
    state.counters["vertices/frame"] = static_cast<double>(target.vertexCount) / state.iterations();
}
BENCHMARK(BM_HomeScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
