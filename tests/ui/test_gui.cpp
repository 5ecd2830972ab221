/*
 * Drives the immediate-mode Gui calls through stepped engine frames and checks what reaches the
 * backend behind them. A component's OnGUI calls static Gui functions, which go to the backend
 * last handed to SetBackend, so that call has to come before the frame under test. The first tests
 * use a recording backend that takes presses and scrolls and keeps the pass for inspection; the
 * later ones run the Dear ImGui backend on SDL's dummy video driver. Input given to the recorder
 * shows in the component's fields after the next frame.
 */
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
        // The press is taken in the middle of a pass that then returns, so the frame that handles
        // it still records just Show. Clear and Close first appear one frame later.
        if (!show) {
            if (Gui::Button("Show", button)) show = true;
            return;
        }
        Gui::BeginVertical();
        Gui::BeginHorizontal();
        if (Gui::Button("Clear", button, {.maxWidth = 540, .minHeight = 48})) ++cleared;
        // Closing counts from the next pass: the rest of this one is still drawn, which keeps the
        // Begin and End calls paired.
        if (Gui::Button("Close", button, {.maxWidth = 540, .minHeight = 48})) show = false;
        Gui::EndHorizontal();
        // The component owns the position: it hands in its own value and stores the answer, so
        // dropping the result would lose the scroll.
        scroll = Gui::BeginScrollView(scroll, {.minWidth = 540});
        Gui::TextArea(text, textStyle, {.maxWidth = 540, .expandHeight = true});
        Gui::EndScrollView();
        Gui::EndVertical();
        // Comes after both groups are closed and brings its own rectangle, so it takes no place in
        // the layout and follows the text area in Texts().
        Gui::Label({20, 100, 540, 20}, "16.7 ms (60 fps)", {12, Color(0, 1, 0.5f, 1)});
    }
};

class GuiTest : public ::testing::Test {
protected:
    Engine engine{std::make_unique<FakeClock>()};
    RecordingGuiBackend rec;
    MiniConsole* console = nullptr;
    void SetUp() override {
        // Has to come before the frame below, or the first pass would not be recorded and
        // ButtonLabels() would be empty.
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
    // Two frames, because a press that the first pass did not use up would count again in the
    // second and give 2.
    engine.StepFrames(2);
    EXPECT_EQ(console->cleared, 1);  // one press, one pass
}

TEST_F(GuiTest, ScrollViewsKeepTheirPosition) {
    console->show = true;
    // Index 0 is the console's single scroll view. Setting show directly means the view is already
    // drawn in the frame that applies the scroll.
    rec.ScrollTo(0, {0, 120});
    engine.StepFrames(1);
    EXPECT_EQ(console->scroll, (Vec2{0, 120}));
    console->scroll.y += 15;  // touch scrolling moves it from outside
    engine.StepFrames(1);
    // 120 + 15: the position passed in counts. A backend that held on to its own copy would answer
    // 120.
    EXPECT_EQ(console->scroll, (Vec2{0, 135}));
}

TEST_F(GuiTest, MisuseIsReportedNotFatal) {
    LogCapture cap;
    rec.Press("Nope");
    engine.StepFrames(1);
    EXPECT_TRUE(cap.Has("no button \"Nope\""));
    // The recorder is driven by hand here, without the engine. EndVertical meets an open row,
    // which gives the first message, and that row is still open at EndFrame, which gives the
    // second.
    rec.BeginFrame();
    rec.BeginHorizontal();
    rec.EndVertical();
    rec.EndFrame();
    EXPECT_TRUE(cap.Has("EndVertical without BeginVertical"));
    EXPECT_TRUE(cap.Has("left open"));
    // Without a backend the calls do nothing.
    Gui::SetBackend(nullptr);
    // The answers are neutral: the button is not pressed and the scroll view returns the position
    // it was given, so a component that stores the result keeps its place.
    EXPECT_FALSE(Gui::Button("Show"));
    EXPECT_EQ(Gui::BeginScrollView({3, 4}), (Vec2{3, 4}));
}

// A hidden 540 x 960 window on SDL's dummy driver with a software renderer.
class ImGuiBackendTest : public ::testing::Test {
protected:
    SDL_Window* w = nullptr;
    SDL_Renderer* r = nullptr;
    void SetUp() override {
        // SDL picks its video driver when the subsystem starts, so the hint has to be set first.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        // A skip leaves SetUp and the test body does not run, but TearDown still does. The members
        // therefore record how far the setup got.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
        video_ = true;
        w = SDL_CreateWindow("gui", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
        r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        if (!r) GTEST_SKIP() << "no software renderer";
    }
    // Undoes what SetUp reached, in reverse: the renderer is bound to the window and goes before
    // it, and the subsystem is quit just when its start succeeded.
    void TearDown() override {
        if (r) SDL_DestroyRenderer(r);
        if (w) SDL_DestroyWindow(w);
        if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

private:
    bool video_ = false;
};

// Dear ImGui on SDL's software renderer with no display: the pass runs, balances
// itself and renders.
TEST_F(ImGuiBackendTest, RunsHeadlessOnTheSoftwareRenderer) {
    {
        Engine engine{std::make_unique<FakeClock>()};
        ImGuiBackend gui;
        ASSERT_TRUE(gui.Init(w, r));
        Gui::SetBackend(&gui);
        auto* console = GameObject::Create("Console")->AddComponent<MiniConsole>();
        console->show = true;
        LogCapture cap;
        struct Unbalanced : Component {
            // Leaves a row open in every pass, so the backend has to close it itself before the
            // frame can be rendered.
            void OnGUI() override { Gui::BeginHorizontal(); }
        };
        GameObject::Create("Bad")->AddComponent<Unbalanced>();
        // Several frames, so that a pass with a row left open is followed by others that must
        // start from a balanced state.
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
        // Unset first, so that no Gui call can reach a backend that has been shut down. Both come
        // before TearDown, which destroys the renderer the backend was given.
        Gui::SetBackend(nullptr);
        gui.Shutdown();
    }
}

// A console's text changes by entries at its ends: the kept lines are taken over,
// and whatever the change, the area shows what a fresh parse would.
TEST_F(ImGuiBackendTest, TextAreaKeepsLinesAcrossChanges) {
    const Color red(1, 0, 0, 1), green(0, 1, 0, 1), base(0, 1, 0, 1);
    const Color white = Color::White();
    using Lines = std::vector<std::pair<std::string, Color>>;
    struct Step {
        const char* what;
        std::string text;
        Color color;
        Lines lines;
        int parsed;  // -1: not checked
    };
    const std::string s1 = "<color=#FF0000>Service</color>: a", a1 = "<color=#00FF00>Ads</color>: b";
    // Each step starts from the lines the one before it left, so the order matters. The second
    // drops the s1 line, keeps two and adds "new": one parse. The fourth takes a line out of the
    // middle and needs none, as its neighbours are kept. With repeated lines the count is not
    // checked. A new base colour makes even unchanged lines parse again, because untagged text
    // carries that colour.
    const std::vector<Step> steps = {
        {"first", s1 + "\n" + a1 + "\nplain", base, {{"Service: a", red}, {"Ads: b", green}, {"plain", base}}, 3},
        {"oldest dropped, one arrives", a1 + "\nplain\nnew", base, {{"Ads: b", green}, {"plain", base}, {"new", base}}, 1},
        {"one arrives at the front", "top\n" + a1 + "\nplain\nnew", base,
         {{"top", base}, {"Ads: b", green}, {"plain", base}, {"new", base}}, 1},
        {"a middle line hidden", "top\nplain\nnew", base, {{"top", base}, {"plain", base}, {"new", base}}, 0},
        {"repeated lines", "new\nnew\nplain\nnew\nnew", base,
         {{"new", base}, {"new", base}, {"plain", base}, {"new", base}, {"new", base}}, -1},
        {"a broken tag shows as text", "<color=#GG0000>Service</color>: broken\nplain", base,
         {{"<color=#GG0000>Service: broken", base}, {"plain", base}}, 1},
        {"another base colour parses anew", "plain\nnew", white, {{"plain", white}, {"new", white}}, 2},
        {"emptied", "", white, {{"", white}}, 1},
    };
    {
        Engine engine{std::make_unique<FakeClock>()};
        ImGuiBackend gui;
        ASSERT_TRUE(gui.Init(w, r));
        Gui::SetBackend(&gui);
        struct Area : Component {
            std::string text;
            Style style{16, Color(0, 1, 0, 1), Align::UpperLeft, true, Padding::All(10), false, true};
            void OnGUI() override {
                Gui::BeginScrollView({}, {.minWidth = 540});
                Gui::TextArea(text, style, {.maxWidth = 540, .expandHeight = true});
                Gui::EndScrollView();
            }
        };
        auto* area = GameObject::Create("Area")->AddComponent<Area>();
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            area->text = step.text;
            area->style.textColor = step.color;
            // linesParsed is a running total, so the step's own count is the difference across its
            // single frame.
            const int before = gui.linesParsed();
            engine.StepFrames(1);
            gui.Render();
            if (step.parsed >= 0) EXPECT_EQ(gui.linesParsed() - before, step.parsed);
            const Lines got = gui.textAreaLines(0);
            // Stops the test on a wrong count, since the loop below indexes both lists together.
            ASSERT_EQ(got.size(), step.lines.size());
            for (size_t i = 0; i < got.size(); ++i) {
                EXPECT_EQ(got[i].first, step.lines[i].first) << i;
                EXPECT_TRUE(got[i].second == step.lines[i].second) << i;
            }
        }
        Gui::SetBackend(nullptr);
        gui.Shutdown();
    }
}

}  // namespace
