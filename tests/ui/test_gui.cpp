#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Gui.h"
#include "platform/engine/ui/ImGuiBackend.h"

using namespace engine;
using namespace engine::gui;

namespace {

// A console in miniature: a show button, then rows of buttons over a scrolled text.
struct MiniConsole : Component {
    bool show = false;
    int cleared = 0;
    Vec2 scroll{};
    std::string text = "line 1\nline 2";
    Style button{24, Color::White(), Align::MiddleCenter};
    Style textStyle{16, Color(0, 1, 0, 1), Align::UpperLeft, true, Padding::All(10), false, true};
    void OnGUI() override {
        if (!show) {
            if (Gui::Button("Show", button)) show = true;
            return;
        }
        Gui::BeginVertical();
        Gui::BeginHorizontal();
        if (Gui::Button("Clear", button, {.maxWidth = 540, .minHeight = 48})) ++cleared;
        if (Gui::Button("Close", button, {.maxWidth = 540, .minHeight = 48})) show = false;
        Gui::EndHorizontal();
        scroll = Gui::BeginScrollView(scroll, {.minWidth = 540});
        Gui::TextArea(text, textStyle, {.maxWidth = 540, .expandHeight = true});
        Gui::EndScrollView();
        Gui::EndVertical();
        Gui::Label({20, 100, 540, 20}, "16.7 ms (60 fps)", {12, Color(0, 1, 0.5f, 1)});
    }
};

class GuiTest : public ::testing::Test {
protected:
    Engine engine{std::make_unique<FakeClock>()};
    RecordingGuiBackend rec;
    MiniConsole* console = nullptr;
    void SetUp() override {
        Gui::SetBackend(&rec);
        console = GameObject::Create("Console")->AddComponent<MiniConsole>();
        engine.StepFrames(1);
    }
};

TEST_F(GuiTest, RecorderPressesButtonsByLabelAndKeepsThePass) {
    EXPECT_EQ(rec.ButtonLabels(), std::vector<std::string>{"Show"});
    rec.Press("Show");
    engine.StepFrames(1);
    EXPECT_TRUE(console->show);
    engine.StepFrames(1);
    EXPECT_EQ(rec.ButtonLabels(), (std::vector<std::string>{"Clear", "Close"}));
    const auto* clear = rec.FindButton("Clear");
    ASSERT_TRUE(clear);
    EXPECT_EQ(clear->options.minHeight, 48);
    EXPECT_EQ(clear->style.fontSize, 24);
    EXPECT_EQ(clear->depth, 2);  // inside the vertical group and the row
    EXPECT_EQ(rec.Texts(), (std::vector<std::string>{"line 1\nline 2", "16.7 ms (60 fps)"}));

    rec.Press("Clear");
    engine.StepFrames(2);
    EXPECT_EQ(console->cleared, 1);  // one press, one pass
}

TEST_F(GuiTest, ScrollViewsKeepTheirPosition) {
    console->show = true;
    rec.ScrollTo(0, {0, 120});
    engine.StepFrames(1);
    EXPECT_EQ(console->scroll, (Vec2{0, 120}));
    console->scroll.y += 15;  // touch scrolling moves it from outside
    engine.StepFrames(1);
    EXPECT_EQ(console->scroll, (Vec2{0, 135}));
}

TEST_F(GuiTest, MisuseIsReportedNotFatal) {
    LogCapture cap;
    rec.Press("Nope");
    engine.StepFrames(1);
    EXPECT_TRUE(cap.Has("no button \"Nope\""));
    rec.BeginFrame();
    rec.BeginHorizontal();
    rec.EndVertical();
    rec.EndFrame();
    EXPECT_TRUE(cap.Has("EndVertical without BeginVertical"));
    EXPECT_TRUE(cap.Has("left open"));
    // Without a backend the calls do nothing.
    Gui::SetBackend(nullptr);
    EXPECT_FALSE(Gui::Button("Show"));
    EXPECT_EQ(Gui::BeginScrollView({3, 4}), (Vec2{3, 4}));
}

// Dear ImGui on SDL's software renderer with no display: the pass runs, balances
// itself and renders.
TEST(ImGuiBackendTest, RunsHeadlessOnTheSoftwareRenderer) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    SDL_Window* w = SDL_CreateWindow("gui", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!r) {
        if (w) SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no software renderer";
    }
    {
        Engine engine{std::make_unique<FakeClock>()};
        ImGuiBackend gui;
        ASSERT_TRUE(gui.Init(w, r));
        Gui::SetBackend(&gui);
        auto* console = GameObject::Create("Console")->AddComponent<MiniConsole>();
        console->show = true;
        LogCapture cap;
        struct Unbalanced : Component {
            void OnGUI() override { Gui::BeginHorizontal(); }
        };
        GameObject::Create("Bad")->AddComponent<Unbalanced>();
        for (int i = 0; i < 3; ++i) {
            engine.StepFrames(1);
            SDL_RenderClear(r);
            gui.Render();
        }
        EXPECT_TRUE(cap.Has("left open"));
        EXPECT_EQ(console->cleared, 0);
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        EXPECT_FALSE(gui.ProcessEvent(e));
        Gui::SetBackend(nullptr);
        gui.Shutdown();
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
