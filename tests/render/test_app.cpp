/*
 * Tests the desktop program around the engine: command line parsing, SDL events, the size of the
 * first window, the search for the asset folder, and a whole headless run. Parsed options are
 * handed to the runner, which is initialised, given a scene and run until a frame limit or a quit
 * request ends it. The event tests dispatch hand-made SDL events straight into an engine, where
 * pointer input waits for the next step but application hooks run at once. The folder and
 * screenshot tests work with real files in the temp directory and remove them at the end.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/App.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Render.h"
#include "platform/engine/Resources.h"

using namespace engine;

namespace {

// Puts a program name in front, since argv[0] is not an option. The list is taken by value, so the
// caller's arguments stay unchanged.
AppOptions::Result ParseArgs(AppOptions& o, std::vector<const char*> args) {
    args.insert(args.begin(), "curbside");
    return o.Parse(static_cast<int>(args.size()), args.data());
}

TEST(AppOptions, BuiltInsParseInBothForms) {
    AppOptions o;
    // Mixes "--name value" with "--name=value". The assets folder must be one that exists, because
    // parsing checks it, as the error cases below show.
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
    // Zero stands for no frame limit given. It cannot be typed, as "--frames 0" is an error.
    EXPECT_EQ(none.frames, 0);

    AppOptions help;
    EXPECT_EQ(ParseArgs(help, {"--help"}), AppOptions::Result::Help);
}

TEST(AppOptions, BadCommandLinesAreErrors) {
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    // A number must be whole, in range and free of trailing characters: 12x is not read as 12, and
    // 99999999999, too large for a 32-bit int, is refused rather than wrapped.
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
        // New options for each case, so no error or value carries over from the one before.
        AppOptions o;
        EXPECT_EQ(ParseArgs(o, c.args), AppOptions::Result::Error) << c.error;
        EXPECT_EQ(o.error(), c.error);
    }
}

TEST(AppOptions, OtherModulesRegisterTheirOwn) {
    AppOptions o;
    // Parsing writes into these through the pointers registered below, so they must live at least
    // as long as the parse.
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
    // A value with a leading minus is still taken as the value of --seed, not as another option.
    EXPECT_EQ(seed, -3);
    EXPECT_TRUE(autoplay);
    EXPECT_EQ(remote, "rc.json");
    // The built-in field is set, so the refused second registration did not take over the name.
    EXPECT_TRUE(o.headless);

    std::string usage = o.Usage("curbside");
    EXPECT_NE(usage.find("--level N"), std::string::npos);
    EXPECT_NE(usage.find("--frames N"), std::string::npos);
}

// ---- SDL events into the engine ----

struct AppHooks : Component {
    // One word per hook call in the order received, so a comparison also catches a repeated or
    // misplaced call.
    std::vector<std::string> log;
    void OnApplicationFocus(bool f) override { log.push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { log.push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { log.push_back("quit"); }
};

SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    // Zeroed first, so fields a test does not set have a known value.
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
    // Members are built in this order and destroyed in reverse: the engine must exist before hooks
    // creates its game object.
    Engine engine{std::make_unique<FakeClock>()};
    // Passed to every dispatch of a test, so it carries over from one event to the next.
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
    // The press brings its own position, which replaces 100,700 from the motion. The right button
    // press at 1,1 moved nothing.
    EXPECT_EQ(Input::mousePosition(), Vec2(120, 710));

    DispatchSdlEvent(Button(SDL_MOUSEBUTTONUP, 130, 720), engine, state);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    wheel.wheel.preciseY = 2.0f;
    // A flipped wheel reports the opposite sign, so 2 must arrive as -2.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    DispatchSdlEvent(wheel, engine, state);
    engine.StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_FALSE(Input::GetMouseButton());
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), -2.0f);
}

TEST_F(AppEvents, WindowEventsBecomeApplicationHooks) {
    engine.StepFrames(1);
    // No frame is stepped between these events and the check, so the hooks must run inside the
    // dispatch. Six events leave four entries.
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

// ---- the desktop window ----

TEST(AppWindow, FirstWindowFitsTheUsableAreaAtNineToSixteen) {
    struct Case {
        int usableW, usableH, frameW, frameH;
        RenderDevice::Size want;
    };
    // Sizes are cut down to whole pixels. With the title bar, 728 - 37 leaves a height of 691, and
    // 691 * 9 / 16 = 388.7 gives 388. For a width of 400 the height is 711, from which the width
    // comes back as 399. The lower limit is 540 / 4 by 960 / 4.
    const Case cases[] = {
        {1920, 1040, 0, 0, {540, 960}},   // room enough: the logical size
        {1366, 728, 0, 0, {409, 728}},    // a laptop with a panel: the height decides
        {1366, 728, 2, 37, {388, 691}},   // and the title bar comes off too
        {400, 1200, 0, 0, {399, 711}},    // a narrow display: the width decides
        {100, 100, 0, 0, {135, 240}},     // never below a quarter
    };
    for (const Case& c : cases) {
        RenderDevice::Size got = RenderDevice::FitWindow(c.usableW, c.usableH, c.frameW, c.frameH);
        EXPECT_EQ(got, c.want) << c.usableW << "x" << c.usableH << " got " << got.w << "x" << got.h;
        // Whole pixels cannot hold the ratio exactly: 388 / 691 is about 0.5615 against 0.5625.
        EXPECT_NEAR(static_cast<double>(got.w) / got.h, 9.0 / 16.0, 0.005);
    }
}

// ---- the asset folder ----

TEST(AppAssets, TheFirstFolderHoldingEveryRequiredFileWins) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "curbside_find_assets";
    // The folder name is fixed, so leftovers of an interrupted run are cleared before files are
    // made.
    fs::remove_all(root);
    // Names are given without an extension, as in the required list, and written as .json files.
    // Their folders are made first, because opening a file for writing does not create them.
    auto make = [&](const std::string& dir, std::initializer_list<const char*> files) {
        for (const char* f : files) {
            fs::create_directories((root / dir / f).parent_path());
            std::ofstream(root / dir / (std::string(f) + ".json")) << "{}";
        }
        return (root / dir).string();
    };
    const std::string full = make("full", {"Levels/1", "SO/CarSO", "Board/Board"});
    const std::string partial = make("partial", {"Levels/1", "Board/Board"});
    const std::string other = make("other", {"Levels/1", "SO/CarSO", "Board/Board"});
    // Never created, so it stands for a candidate that does not exist.
    const std::string none = (root / "none").string();
    const std::vector<std::string> required = {"Levels/1", "SO/CarSO", "Board/Board"};
    const std::string savedRoot = Resources::Root();

    struct Case {
        std::vector<std::string> candidates;
        std::optional<std::string> found;
        // Stays empty when a folder is found. Otherwise it names the lacking file if a candidate
        // folder exists, or the places looked in if none does.
        std::string error;
    };
    const Case cases[] = {
        {{full, other}, full, ""},
        {{none, partial, other}, other, ""},  // a missing or incomplete folder is passed over
        {{partial}, std::nullopt, "assets: " + partial + " lacks SO/CarSO; give --assets DIR with the game's data"},
        {{none}, std::nullopt, "assets: no game data folder (looked in " + none + "); give --assets DIR"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AppRunner::FindAssets(c.candidates, required, error), c.found);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(Resources::Root(), savedRoot);  // looking leaves the root alone
    }
    // --assets alone when given; else next to the program, then the source tree.
    EXPECT_EQ(AppRunner::AssetCandidates("/x"), std::vector<std::string>{"/x"});
    std::vector<std::string> defaults = AppRunner::AssetCandidates("");
    // Stops the test before the two entries are indexed.
    ASSERT_EQ(defaults.size(), 2u);
    EXPECT_EQ(fs::path(defaults[0]).filename(), "assets");
    EXPECT_EQ(defaults[1], CURBSIDE_ASSETS_DIR);
    fs::remove_all(root);
}

// ---- the run and its screenshot ----

// Turns the background red on its frame, then ends the run (as an autoplay does).
struct QuitAtFrame : Component {
    int frame = 0;
    // Not owned. The scene sets it before the first Update, which uses it without a null check.
    Camera* cam = nullptr;
    void Update() override {
        if (Time::frameCount() < frame) return;
        // The colour changes in the same update that asks to quit, so it reaches the screenshot
        // only if that last frame is still drawn.
        cam->backgroundColor = Color(1, 0, 0);
        Engine::Get().Quit();
    }
};

TEST(AppRun, TheScreenshotShowsTheFrameTheRunEndedOn) {
    const auto png = std::filesystem::temp_directory_path() / "curbside_early_exit.png";
    struct Case {
        int frames, quitAt;
        bool red;  // the game's last frame is the one shown
    };
    // The first run quits at frame 3, long before its limit of 500, and must show red. The second
    // reaches its limit of 5 before the quit at 1000, so the background stays blue.
    for (Case c : {Case{500, 3, true}, Case{5, 1000, false}}) {
        // An image left by the run before must not pass for this one's.
        std::filesystem::remove(png);
        AppOptions options;
        std::vector<std::string> args = {"curbside", "--headless", "--frames", std::to_string(c.frames), "--screenshot",
                                         png.string()};
        // Holds pointers into the strings of args, which must not change or go away while these
        // are in use.
        std::vector<const char*> argv;
        for (auto& a : args) argv.push_back(a.c_str());
        ASSERT_EQ(options.Parse(static_cast<int>(argv.size()), argv.data()), AppOptions::Result::Run);
        {
            // Lives in its own block, so the runner is gone before the image is read.
            AppRunner app(options);
            ASSERT_TRUE(app.Init());
            app.engine().RegisterScene("Main", [&] {
                Camera* cam = GameObject::Create("Cam")->AddComponent<Camera>();
                cam->backgroundColor = Color(0, 0, 1);
                auto* q = GameObject::Create("Quit")->AddComponent<QuitAtFrame>();
                q->frame = c.quitAt;
                q->cam = cam;
            });
            // Builds the scene now, while c, which the scene function captures by reference, is
            // still in scope.
            app.engine().LoadSceneNow("Main");
            // Both endings, the quit and the frame limit, count as success.
            EXPECT_EQ(app.Run(), 0);
            EXPECT_LT(app.framesRun(), c.frames + 1);
        }
        int w = 0, h = 0, n = 0;
        // Asking for 4 channels gives four bytes per pixel whatever the file holds, so px[0] is
        // the red and px[2] the blue of the top left pixel.
        unsigned char* px = stbi_load(png.string().c_str(), &w, &h, &n, 4);
        ASSERT_NE(px, nullptr) << "no screenshot after " << c.frames << " frames / quit at " << c.quitAt;
        EXPECT_EQ(w, 540);
        EXPECT_EQ(h, 960);
        EXPECT_EQ(px[0], c.red ? 255 : 0);
        EXPECT_EQ(px[2], c.red ? 0 : 255);
        stbi_image_free(px);
    }
    std::filesystem::remove(png);
}

}  // namespace
