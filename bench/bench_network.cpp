/*
 * Times two main-thread costs of the network layer: turning a leaderboard answer into typed data,
 * and starting a POST. The first builds its JSON body once and parses it over and over, with no
 * connection involved. The second goes through NetworkManager's static state, so it sets the host
 * before its calls and resets the manager at the end.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "sdk/Network/NetworkData.h"
#include "sdk/Network/NetworkManager.h"
#include "sdk/ZorvanSdkSetup.h"

namespace {

using namespace ZorvanNetwork;

// A leaderboard answer of `rows` entries, about 160 bytes each.
std::string LeaderboardAnswer(int rows) {
    std::string s = R"({"list":[)";
    for (int i = 0; i < rows; ++i) {
        if (i) s += ',';
        // The id stays 24 characters long while i is below 900,000. Scores are quoted strings that
        // fall with the row: 5000 for row 0, 4001 for row 999.
        s += R"({"_id":"65f1c2a9b4e0d3a1f0)" + std::to_string(100000 + i) + R"(","uid":"u)" + std::to_string(i) +
             R"(","name":"Player )" + std::to_string(i) +
             R"(","geo":"VN","role":"user","lastLoginAt":"2024-10-31T12:00:00.000Z","score":")" + std::to_string(5000 - i) +
             R"("})";
    }
    s += R"(],"position":57})";
    return s;
}

// Budget: 5 ms for 1000 rows on the main thread.
void BM_ReadLeaderboardAnswer(benchmark::State& state) {
    const std::string body = LeaderboardAnswer(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto r = NetworkManager::ReadAnswer<LeaderboardResponseData>(body);
        benchmark::DoNotOptimize(r);
    }
    state.counters["bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_ReadLeaderboardAnswer)->Arg(1000)->Unit(benchmark::kMillisecond);

// Budget: 100 us to start a call; resolving and any handshake run on the worker.
void BM_StartRequest(benchmark::State& state) {
    engine::Debug::SetQuiet(true);
    engine::Engine engine{std::make_unique<engine::FakeClock>()};
    engine.StepFrames(1);
    NetworkManager::host = "http://127.0.0.1:9/";  // a closed port: nothing answers
    LeaderboardRequestData req{LeaderboardGroup::team, LeaderboardFilterType::all, 100};
    for (auto _ : state) {
        auto t = NetworkManager::Post<LeaderboardResponseData>("leaderboard", req);
        benchmark::DoNotOptimize(t);
        state.PauseTiming();
        // Aborting each call keeps pending requests from piling up over the iterations; the pause
        // keeps that cost out of the figure.
        NetworkManager::AbortAll();
        state.ResumeTiming();
    }
    // Reset while the engine is still alive, and lift the quiet flag last so that logging during
    // this clean-up stays muted.
    NetworkManager::Reset();
    engine.StepFrames(2, 0.0);
    engine::Debug::SetQuiet(false);
}
BENCHMARK(BM_StartRequest)->Unit(benchmark::kMicrosecond);

}  // namespace
