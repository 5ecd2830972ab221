// The completion of a successful remote fetch with 128 fetched values, on the main
// thread: activation, the "remote_value_" cache writes, the events. Budget: 5 ms on
// the in-memory store and on the SQLite store (whose cache writes share one commit).
// Arguments: store (0 memory, 1 SQLite), every value changed since the last fetch (1)
// or none (0).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SqlitePrefs.h"
#include "platform/services/Analytics.h"
#include "platform/services/RemoteConfigClient.h"
#include "sdk/Services/RemoteConfigKey.h"
#include "sdk/Services/SharedRemoteConfigController.h"
#include "sdk/ZorvanSdkSetup.h"

namespace {

void BM_FetchCompletion128(benchmark::State& state) {
    namespace fs = std::filesystem;
    const bool sqlite = state.range(0) == 1;
    const bool changed = state.range(1) == 1;
    engine::Debug::SetQuiet(true);
    fs::path dir;
    if (sqlite) {
        std::string tmpl = (fs::temp_directory_path() / "curbside-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) {
            state.SkipWithError("cannot make a temp folder");
            return;
        }
        dir = tmpl;
        engine::PlayerPrefs::Use(engine::MakeSqlitePrefs(dir / "prefs.db"));
    } else {
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefs());
    }
    {
        ZorvanSdk::ResetProcessState();
        engine::Engine engine(std::make_unique<engine::FakeClock>());
        auto* remote = engine::GameObject::Create("Remote")->AddComponent<ZorvanSdk::RemoteConfigController>();
        for (ZorvanSdk::RemoteConfigKey k : ZorvanSdk::AllRemoteConfigKeys()) remote->defaultConfigs.emplace_back(k, 0);
        services::LocalRemoteConfigClient* client = services::RemoteConfig::Local();
        int round = 0;
        auto serve = [&] {
            for (ZorvanSdk::RemoteConfigKey k : ZorvanSdk::AllRemoteConfigKeys())
                client->SetServerValue(ZorvanSdk::ToString(k), std::to_string(round * 1000 + static_cast<int>(k)));
        };
        serve();
        remote->FetchDataAsync(true);
        engine.StepFrames(1);
        for (auto _ : state) {
            state.PauseTiming();
            if (changed) {
                ++round;
                serve();
            }
            if (auto* rec = services::Analytics::Recorder()) rec->Clear();
            remote->FetchDataAsync(false);
            state.ResumeTiming();
            engine.StepFrames(1);  // the answer and its completion
        }
    }
    ZorvanSdk::ResetProcessState();
    engine::PlayerPrefs::Use(nullptr);
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
    engine::Debug::SetQuiet(false);
}
BENCHMARK(BM_FetchCompletion128)
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({1, 0})
    ->ArgNames({"sqlite", "changed"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
