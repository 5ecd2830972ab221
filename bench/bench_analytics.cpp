/*
 * Measures the cost of posting an analytics event in three settings: into the in-memory recorder,
 * into a JSON-lines file, and as a replay of queued events. All three send the same TenParameters
 * event and hold a Quiet for their whole length, which gives them a silent log, in-memory
 * preferences and fresh process state. The first two share PostMany as their timed loop and differ
 * only in the sink.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/services/Analytics.h"
#include "platform/services/AnalyticsJsonLines.h"
#include "sdk/ZorvanSdkSetup.h"
#include "sdk/tracking_module/BaseZorvanAnalyticLog.h"
#include "sdk/tracking_module/ZorvanAnalyticTracker.h"
#include "sdk/tracking_module/ZorvanTrackingHelper.h"

namespace {

using namespace ZorvanSdk;

// An event with ten parameters of every kind, built when it is sent.
class TenParameters : public BaseZorvanAnalyticLog {
    ZORVAN_LOG_MAKE(TenParameters)
public:
    int level = 12;
    std::string EventName() const override { return "bench_event"; }
    // Builds the whole list anew on each call, so the string and vector work is part of the
    // measured time. The level goes in as text, the others as int, bool, float or string literals.
    ZorvanParams GetParameters() override {
        return {Zorvan::LogParameter(ParameterEnum::level, std::to_string(level)),
                Zorvan::LogParameter(ParameterEnum::phase, 1),
                Zorvan::LogParameter(ParameterEnum::mode, "classic"),
                Zorvan::LogParameter(ParameterEnum::placement, "win"),
                Zorvan::LogParameter(ParameterEnum::success, true),
                Zorvan::LogParameter(ParameterEnum::value, 200),
                Zorvan::LogParameter(ParameterEnum::value_game_currency, 1.5f),
                Zorvan::LogParameter(ParameterEnum::location, "ingame"),
                Zorvan::LogParameter(ParameterEnum::screen, "win"),
                Zorvan::LogParameter(ParameterEnum::name, "coin")};
    }

protected:
    TenParameters() = default;
};

// Sets up in the constructor and undoes in the destructor, so each benchmark declares it first and
// keeps it to the end.
struct Quiet {
    Quiet() {
        engine::Debug::SetQuiet(true);
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefs());
        ResetProcessState();
        // Set after the reset, which therefore cannot undo it.
        ZorvanAnalyticTracker::FirebaseReady = true;
    }
    ~Quiet() {
        ResetProcessState();
        engine::Debug::SetQuiet(false);
    }
};

void PostMany(benchmark::State& state) {
    long long i = 0;
    for (auto _ : state) {
        auto log = TenParameters::Make();
        log->Post(true);
        // Keeps memory from growing with the iteration count. The clearing is timed too, but its
        // cost is spread over 4096 posts.
        if (++i % 4096 == 0) services::Analytics::Recorder()->Clear();
    }
}

// Make, fill and post a 10-parameter event to analytics and attribution, kept by the
// in-memory recorder. Budget: 5 us.
void BM_PostTenParametersToTheRecorder(benchmark::State& state) {
    Quiet quiet;
    PostMany(state);
}
BENCHMARK(BM_PostTenParametersToTheRecorder)->Unit(benchmark::kMicrosecond);

// The same with each record appended to a JSON-lines file and flushed (no fsync), two
// lines per post. Budget: 30 us.
void BM_PostTenParametersToJsonLines(benchmark::State& state) {
    namespace fs = std::filesystem;
    Quiet quiet;
    std::string tmpl = (fs::temp_directory_path() / "curbside-bench-XXXXXX").string();
    // On success tmpl holds the real folder name, which the later lines use.
    if (!mkdtemp(tmpl.data())) {
        state.SkipWithError("cannot make a temp folder");
        return;
    }
    // Installed after Quiet has reset the process state, so the reset cannot displace it.
    services::Analytics::Use(std::make_unique<services::JsonLinesAnalytics>(fs::path(tmpl) / "analytics.jsonl"));
    PostMany(state);
    // Comes before the folder is deleted, so the file sink is not left in use while its file goes.
    services::Analytics::Reset();
    std::error_code ec;
    fs::remove_all(tmpl, ec);
}
BENCHMARK(BM_PostTenParametersToJsonLines)->Unit(benchmark::kMicrosecond);

// The start-up replay of 1000 queued events into the recorder. Budget: 5 ms.
void BM_ReplayThousandQueuedEvents(benchmark::State& state) {
    Quiet quiet;
    for (auto _ : state) {
        // Filling the queue is kept off the clock; only TryToPostQueues is timed.
        state.PauseTiming();
        services::Analytics::Recorder()->Clear();
        // While this is false, posted events are queued instead of sent. It has to be true again
        // before the replay, which would otherwise have nowhere to send them.
        ZorvanAnalyticTracker::FirebaseReady = false;
        // The argument alternates, so 500 events are posted with true and 500 with false.
        for (int i = 0; i < 1000; ++i) TenParameters::Make()->Post(i % 2 == 0);
        ZorvanAnalyticTracker::FirebaseReady = true;
        state.ResumeTiming();
        ZorvanTrackingHelper::TryToPostQueues();
    }
}
BENCHMARK(BM_ReplayThousandQueuedEvents)->Unit(benchmark::kMillisecond);

}  // namespace
