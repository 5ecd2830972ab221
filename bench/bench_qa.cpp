// The testers' tools: the logger console over 10,000 entries on Dear ImGui (SDL's
// dummy video driver, 540 x 960) and on the recorder, and the SDK check's overlay
// with 500 rows.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/ui/Gui.h"
#include "platform/engine/ui/ImGuiBackend.h"
#include "platform/engine/ui/UiSystem.h"
#include "sdk/Services/UIDebugLog.h"
#include "sdk/Tool/OnScreenDebugLog.h"
#include "sdk/Tool/UIDebugLogPanel.h"
#include "sdk/Tool/SdkCheck.h"
#include "sdk/ZorvanSdkSetup.h"

using namespace ZorvanSdk;

namespace {

void FillLogger() {
    // Types and colours pair up by position: Service is green, Ads yellow. The last argument
    // matches the number of entries logged below.
    BuildUIDebugLogPanel(nullptr, {LogType::Service, LogType::Ads}, {engine::Color(0, 1, 0, 1), engine::Color(1, 1, 0, 1)},
                         10000);
    // Every third entry, starting with 0, is an Ads one: 3,334 Ads against 6,666 Service, so the
    // console has both types to show.
    for (int i = 0; i < 10000; ++i)
        UIDebugLog::LogError("entry " + std::to_string(i) + ": a console line of ordinary length for the tester",
                             false, i % 3 ? LogType::Service : LogType::Ads);
}

struct Window {
    SDL_Window* w = nullptr;
    SDL_Renderer* r = nullptr;
    Window() {
        // SDL picks its video driver during initialisation, so the hint must come first.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        // Any failure here or below leaves r null, so callers need to test only r.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        w = SDL_CreateWindow("bench", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
        r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    }
    ~Window() {
        // The renderer belongs to the window, and both need the video subsystem, so they go in
        // reverse order of creation.
        if (r) SDL_DestroyRenderer(r);
        if (w) SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

// Body of both ImGui figures. The two differ only in whether a new entry is logged before each
// frame, so the gap between them is the price of one arrival.
void LoggerConsoleImGui(benchmark::State& state, bool arriving) {
    Window win;
    if (!win.r) {
        state.SkipWithError("no software renderer");
        return;
    }
    engine::PlayerPrefs::Use(engine::MakeMemoryPrefs());
    ResetProcessState();
    {
        // The inner block ends the engine and the backend before the second ResetProcessState(),
        // and the memory prefs stay in place until both are gone. The window, declared outside it,
        // outlives the backend that draws to it.
        engine::Engine engine{std::make_unique<engine::FakeClock>()};
        engine::gui::ImGuiBackend gui;
        gui.Init(win.w, win.r);
        engine::gui::Gui::SetBackend(&gui);
        FillLogger();
        auto* console = engine::GameObject::Create("C")->AddComponent<OnScreenDebugLogForUIDebugLog>();
        console->IsShow = true;
        // Untimed frames, so that the first showing of 10,000 entries is not counted.
        engine.StepFrames(2);
        int i = 0;
        for (auto _ : state) {
            if (arriving) UIDebugLog::LogError("arrived " + std::to_string(i++), false, LogType::Service);
            engine.StepFrames(1);
            gui.Render();
        }
        state.counters["lines_drawn"] = gui.linesDrawn();
        // Gui holds a plain pointer to the local backend. It must be cleared here, because gui is
        // destroyed before the engine and the pointer would otherwise dangle during the engine's
        // teardown.
        engine::gui::Gui::SetBackend(nullptr);
        gui.Shutdown();
    }
    ResetProcessState();
    engine::PlayerPrefs::Use(nullptr);
}

void BM_LoggerConsoleImGuiUnchanged(benchmark::State& s) { LoggerConsoleImGui(s, false); }
void BM_LoggerConsoleImGuiEntryArrives(benchmark::State& s) { LoggerConsoleImGui(s, true); }

void BM_LoggerConsoleRecorderUnchanged(benchmark::State& state) {
    engine::PlayerPrefs::Use(engine::MakeMemoryPrefs());
    ResetProcessState();
    {
        engine::Engine engine{std::make_unique<engine::FakeClock>()};
        engine::gui::RecordingGuiBackend rec;
        engine::gui::Gui::SetBackend(&rec);
        FillLogger();
        auto* console = engine::GameObject::Create("C")->AddComponent<OnScreenDebugLogForUIDebugLog>();
        console->IsShow = true;
        engine.StepFrames(2);
        for (auto _ : state) {
            rec.BeginFrame();
            // OnGUI() is called directly, without an engine step, so the figure holds the
            // console's own work and the recording of its calls, with no drawing.
            console->OnGUI();
            rec.EndFrame();
        }
        engine::gui::Gui::SetBackend(nullptr);
    }
    ResetProcessState();
    engine::PlayerPrefs::Use(nullptr);
}

void BM_SdkCheckOverlay500Rows(benchmark::State& state) {
    engine::PlayerPrefs::Use(engine::MakeMemoryPrefs());
    ResetProcessState();
    {
        engine::Engine engine{std::make_unique<engine::FakeClock>()};
        engine.System<engine::ui::UiSystem>().SetScreenSize(540, 960);
        std::vector<LibRequiredDataValidateResult> rows;
        // The flag alternates, giving 250 rows of each outcome.
        for (int i = 0; i < 500; ++i) rows.push_back({"Library " + std::to_string(i), i % 2 == 0, {}});
        ZorvanSdkInspector::BuildOverlay(rows);
        engine.StepFrames(2);
        // The rows do not change and no draw target is passed, so this is the cost of stepping a
        // standing overlay.
        for (auto _ : state) engine.StepFrames(1);
    }
    ResetProcessState();
    engine::PlayerPrefs::Use(nullptr);
}

}  // namespace

BENCHMARK(BM_LoggerConsoleImGuiUnchanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoggerConsoleImGuiEntryArrives)->Unit(benchmark::kMillisecond);
// Reported in microseconds, unlike the other three; mind the unit when comparing it with the ImGui
// figures.
BENCHMARK(BM_LoggerConsoleRecorderUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SdkCheckOverlay500Rows)->Unit(benchmark::kMillisecond);
