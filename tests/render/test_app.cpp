#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/engine/App.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"

using namespace engine;

namespace {

AppOptions::Result ParseArgs(AppOptions& o, std::vector<const char*> args) {
    args.insert(args.begin(), "curbside");
    return o.Parse(static_cast<int>(args.size()), args.data());
}

TEST(AppOptions, BuiltInsParseInBothForms) {
    AppOptions o;
    ASSERT_EQ(ParseArgs(o, {"--headless", "--frames", "30", "--data-dir=/tmp/d", "--screenshot", "a.png",
                            "--assets", CURBSIDE_SOURCE_DIR "/tests"}),
              AppOptions::Result::Run)
        << o.error();
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.assetsDir, CURBSIDE_SOURCE_DIR "/tests");

    AppOptions none;
    EXPECT_EQ(ParseArgs(none, {}), AppOptions::Result::Run);
    EXPECT_FALSE(none.headless);
    EXPECT_EQ(none.frames, 0);

    AppOptions help;
    EXPECT_EQ(ParseArgs(help, {"--help"}), AppOptions::Result::Help);
}

TEST(AppOptions, BadCommandLinesAreErrors) {
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option: --bogus"},
        {{"stray"}, "unknown option: stray"},
        {{"-h"}, "unknown option: -h"},
        {{"--frames"}, "--frames: missing N"},
        {{"--frames", "abc"}, "--frames: expected an integer >= 1, got 'abc'"},
        {{"--frames", "0"}, "--frames: expected an integer >= 1, got '0'"},
        {{"--frames=12x"}, "--frames: expected an integer >= 1, got '12x'"},
        {{"--frames", "99999999999"}, "--frames: expected an integer >= 1, got '99999999999'"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--assets", "/nonexistent/dir"}, "--assets: not a directory: /nonexistent/dir"},
        {{"--screenshot="}, "--screenshot: empty value"},
    };
    for (const auto& c : cases) {
        AppOptions o;
        EXPECT_EQ(ParseArgs(o, c.args), AppOptions::Result::Error) << c.error;
        EXPECT_EQ(o.error(), c.error);
    }
}

TEST(AppOptions, OtherModulesRegisterTheirOwn) {
    AppOptions o;
    int level = 1, seed = 0;
    bool autoplay = false;
    std::string remote;
    EXPECT_TRUE(o.AddInt("--level", "N", "start at level N", &level, 1));
    EXPECT_TRUE(o.AddInt("--seed", "K", "random seed", &seed));
    EXPECT_TRUE(o.AddFlag("--autoplay", "play by itself", [&] { autoplay = true; }));
    EXPECT_TRUE(o.AddString("--remote-config", "FILE", "remote table", &remote));
    EXPECT_FALSE(o.AddFlag("--headless", "again", [] {}));  // the first keeps the name

    ASSERT_EQ(ParseArgs(o, {"--level=7", "--autoplay", "--seed", "-3", "--remote-config", "rc.json", "--headless"}),
              AppOptions::Result::Run)
        << o.error();
    EXPECT_EQ(level, 7);
    EXPECT_EQ(seed, -3);
    EXPECT_TRUE(autoplay);
    EXPECT_EQ(remote, "rc.json");
    EXPECT_TRUE(o.headless);

    std::string usage = o.Usage("curbside");
    EXPECT_NE(usage.find("--level N"), std::string::npos);
    EXPECT_NE(usage.find("--frames N"), std::string::npos);
}

// ---- SDL events into the engine ----

struct AppHooks : Component {
    std::vector<std::string> log;
    void OnApplicationFocus(bool f) override { log.push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { log.push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { log.push_back("quit"); }
};

SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class AppEvents : public ::testing::Test {
protected:
    Engine engine{std::make_unique<FakeClock>()};
    AppEventState state;
    AppHooks* hooks = GameObject::Create("hooks")->AddComponent<AppHooks>();
};

TEST_F(AppEvents, PointerEventsCountInTheNextStep) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    move.motion.y = 700;
    DispatchSdlEvent(move, engine, state);
    DispatchSdlEvent(Button(SDL_MOUSEBUTTONDOWN, 120, 710), engine, state);
    DispatchSdlEvent(Button(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT), engine, state);  // ignored
    EXPECT_FALSE(Input::GetMouseButtonDown());
    engine.StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_EQ(Input::mousePosition(), Vec2(120, 710));

    DispatchSdlEvent(Button(SDL_MOUSEBUTTONUP, 130, 720), engine, state);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    wheel.wheel.preciseY = 2.0f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    DispatchSdlEvent(wheel, engine, state);
    engine.StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_FALSE(Input::GetMouseButton());
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), -2.0f);
}

TEST_F(AppEvents, WindowEventsBecomeApplicationHooks) {
    engine.StepFrames(1);
    for (Uint8 ev : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MINIMIZED,
                     SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED})
        DispatchSdlEvent(Window(ev), engine, state);
    // A second minimise or restore does not repeat the hook.
    EXPECT_EQ(hooks->log, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    DispatchSdlEvent(quit, engine, state);
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(hooks->log.back(), "quit");
}

}  // namespace
