/*
 * Starts the game from the command line, runs it, and turns the outcome into an exit status.
 * Options are parsed and checked against each other first, then the data folder is chosen and
 * locked, the engine is initialised, and the services are pointed at files in that folder. Only
 * then are the scenes registered and the first one loaded, because building a scene may use all of
 * this. After the run, the autoplay result and the scripted presses can replace the engine's own
 * status, and a temporary folder is removed.
 */
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <system_error>

#include "game/Configs/GameEnumNames.h"
#include "game/Configs/GameVariables.h"
#include "game/Managers/TimeManager.h"
#include "game/Scenes/LevelScene.h"
#include "game/Tools/Autoplay.h"
#include "game/Tools/PressTool.h"
#include "platform/engine/App.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SqlitePrefs.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"
#include "platform/services/AnalyticsJsonLines.h"
#include "platform/engine/WebRequest.h"
#include "platform/engine/ui/Gui.h"
#include "sdk/Test/SdkTestScene.h"
#include "sdk/Tool/QaKeys.h"
#include "platform/engine/ui/UiTest.h"
#include "platform/services/DeviceInfo.h"
#include "sdk/Network/NetworkManager.h"
#include "sdk/Services/Authentication/FirebaseAuthenticationManager.h"
#include "platform/services/Store.h"
#include "sdk/Services/DownloadLevelManager.h"
#include "sdk/Services/Purchaser.h"
#include "sdk/ZorvanSdkSetup.h"

#include <SDL.h>

namespace {

// Kept apart from 1, which stands for a lost autoplay or an undone press, so a script can tell a
// busy folder from a failed run.
constexpr int kExitDataFolderInUse = 2;
// A whole number from min up; one past what an int holds is said to be too large.
void AddCount(engine::AppOptions& options, const std::string& name, const std::string& valueName,
              const std::string& help, int* target, int min) {
    // The handler runs later, during Parse, so it copies the name and min but keeps the bare
    // target pointer: the int behind it must still exist then.
    options.AddValue(name, valueName, help, [name, target, min](const std::string& v, std::string& err) {
        long long n = 0;
        const char* end = v.data() + v.size();
        // from_chars moves past all the digits even when the number does not fit a long long. So
        // 99999999999999999999 still counts as digits and is reported as too large, while "12x"
        // stops before the end and is reported as not an integer.
        auto [at, ec] = std::from_chars(v.data(), end, n);
        const bool digits = at == end && !v.empty();
        // On overflow n keeps its 0, so the error code has to be tested as well as the value;
        // 2147483648 fits n and is caught by the comparison.
        if (digits && (ec == std::errc::result_out_of_range || n > INT_MAX)) {
            err = name + ": " + v + " is too large (at most " + std::to_string(INT_MAX) + ")";
            return false;
        }
        if (!digits || ec != std::errc() || n < min) {
            err = name + ": expected an integer >= " + std::to_string(min) + ", got '" + v + "'";
            return false;
        }
        *target = static_cast<int>(n);
        return true;
    });
}

// The game's own command line, beside the runner's built-in options.
struct GameOptions {
    game::LevelSceneOptions scene;
    int seed = -1;  // below 0: not fixed

    // The handlers capture this or pointers to members, so the object must stay in place until
    // Parse has run.
    void Register(engine::AppOptions& options) {
        AddCount(options, "--level", "N", "play level N (and keep it as the current level)", &scene.level, 1);
        options.AddFlag("--autoplay",
                        "play the level by itself; exit 0 when won, 1 when lost. Without --data-dir it plays in a "
                        "fresh temporary folder, never in the player's own save",
                        [this] { scene.autoplay = true; });
        options.AddFlag("--solve", "with --autoplay: replay the winning tap order the level solver finds",
                        [this] { scene.solve = true; });
        AddCount(options, "--count", "K", "with --autoplay: play K levels in a row, pressing Next after each win",
                 &scene.count, 1);
        options.AddFlag("--rewarded",
                        "with --autoplay: press x2 (a rewarded video) on the win popup instead of Next, and end "
                        "once the last win's reward is granted",
                        [this] { scene.rewarded = true; });
        AddCount(options, "--seed", "K", "fix every random draw", &seed, 0);
        options.AddValue("--time-url", "URL", "the network-time server (https; plain http only to a loopback address)",
                         [](const std::string& v, std::string& err) {
                             // CheckUrl answers with the reason for a refusal, so an empty string
                             // means the address is accepted.
                             if (std::string why = engine::WebRequest::CheckUrl(v); !why.empty()) {
                                 err = "--time-url: " + why + ", got '" + v + "'";
                                 return false;
                             }
                             game::TimeManager::SetApiUrlSetting(v);
                             return true;
                         });
        options.AddValue("--press", "PATH",
                         "press the UI widget at PATH (e.g. UICoin/BtnMore) once it is shown; repeatable, in order "
                         "with --type. One not done within 600 frames or by the end of the run: exit 1",
                         [](const std::string& v, std::string& err) {
                             if (v.empty()) {
                                 err = "--press: expected a UI path";
                                 return false;
                             }
                             // Steps go to PressTool's own static list rather than into
                             // GameOptions; main later looks there to decide whether the tool is
                             // needed.
                             game::PressTool::Add(v);
                             return true;
                         });
        options.AddValue("--type", "PATH=TEXT", "type TEXT into the input field at PATH, in order with --press",
                         [](const std::string& v, std::string& err) {
                             // Only the first '=' splits, so the text may hold more of them or be
                             // empty, but the path may not be empty.
                             const size_t eq = v.find('=');
                             if (eq == std::string::npos || eq == 0) {
                                 err = "--type: expected PATH=TEXT";
                                 return false;
                             }
                             game::PressTool::AddType(v.substr(0, eq), v.substr(eq + 1));
                             return true;
                         });
        options.AddValue("--utc-now", "TIME",
                         "start the device's UTC clock at TIME (2024-10-31, 2024-10-31T12:00 or 2024-10-31T12:00:00Z)",
                         [](const std::string& v, std::string& err) {
                             // An empty result means the text could not be parsed; the clock
                             // setting is then left untouched.
                             const auto start = game::TimeManager::ParseIsoUtc(v);
                             if (!start) {
                                 err = "--utc-now: expected an ISO date and time, got '" + v + "'";
                                 return false;
                             }
                             game::TimeManager::SetDeviceUtcStart(start);
                             return true;
                         });
    }
};

// A new empty folder under the system's temporary folder, or empty on failure.
std::string MakeScratchDataDir() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) return {};
    std::string pattern = (base / "curbside-autoplay-XXXXXX").string();
    // mkdtemp replaces the six X characters in place and creates the folder, so after success
    // pattern holds the real path. It needs a writable buffer, hence data() on a non-const string.
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace

// Returns 0 after help, the usage status for bad options, kExitDataFolderInUse when another
// process holds the folder, and the runner's failure code when Init fails. Otherwise the status
// comes from Run, unless autoplay or an undone press sets it.
int main(int argc, char** argv) {
    engine::AppOptions options;
    std::string remoteConfigFile;
    options.AddString("--remote-config", "FILE",
                      "remote configuration values (JSON) the fetch serves instead of the shipped defaults; "
                      "a fetch outcome can be scripted with \"fetch\"",
                      &remoteConfigFile);
    std::string servicesFile;
    options.AddString("--services", "FILE",
                      "outside services' settings and stand-in outcomes (JSON; default services.json in the assets folder)",
                      &servicesFile);
    bool offline = false;
    // The handlers here and below write to locals of main by reference, so the values can be read
    // only after Parse.
    options.AddFlag("--offline", "the device reports no network for the whole run", [&] { offline = true; });
    std::string backendHost;
    // Records that the option was given, so that NetworkManager's own host is left alone when it
    // was not.
    bool backendHostSet = false;
    options.AddValue("--backend-host", "URL", "the user and leaderboard backend (https; plain http only to a loopback address)",
                     [&](const std::string& v, std::string& err) {
                         if (std::string why = engine::WebRequest::CheckUrl(v); !why.empty()) {
                             err = "--backend-host: " + why + ", got '" + v + "'";
                             return false;
                         }
                         backendHost = v;
                         backendHostSet = true;
                         return true;
                     });
    std::string storeFile;
    options.AddString("--store", "FILE",
                      "test tool: the platform store's product list and purchase answers (JSON: connected, products, "
                      "purchases); the shipped store never connects",
                      &storeFile);
    GameOptions game;
    game.Register(options);
    // Testers' tools.
    std::string firstScene = "Loading";
    options.AddValue("--scene", "NAME", "load the scene NAME first (Loading, SdkTest)",
                     [&firstScene](const std::string& v, std::string& err) {
                         // Only these two names are accepted; "Game" is registered too but is not
                         // offered as a first scene.
                         if (v != "Loading" && v != "SdkTest") {
                             err = "--scene: expected Loading or SdkTest, got '" + v + "'";
                             return false;
                         }
                         firstScene = v;
                         return true;
                     });
    bool guiDump = false;
    options.AddFlag("--gui-dump", "with --headless: record the debug GUI and print its last pass at exit",
                    [&guiDump] { guiDump = true; });
    bool qaKeys = false;
    options.AddFlag("--qa", "F1 analytics console, F2 logger console, F3 frame-rate overlay, F4 SDK inspector",
                    [&qaKeys] { qaKeys = true; });
    const std::string program = argc > 0 ? argv[0] : "curbside";
    // Help and errors return here, before any folder is created or locked.
    switch (options.Parse(argc, argv)) {
        case engine::AppOptions::Result::Help:
            std::fputs(options.Usage(program).c_str(), stdout);
            return 0;
        case engine::AppOptions::Result::Error:
            std::fprintf(stderr, "%s\n%s", options.error().c_str(), options.Usage(program).c_str());
            return engine::AppOptions::kExitUsage;
        case engine::AppOptions::Result::Run: break;
    }
    // Names the first option that makes no sense without autoplay, or null when all is well: with
    // --solve and --rewarded the message speaks of --solve. A count of 1 is an ordinary single
    // level, so it passes.
    const char* needsAutoplay = game.scene.autoplay    ? nullptr
                                : game.scene.count != 1 ? "--count"
                                : game.scene.solve      ? "--solve"
                                : game.scene.rewarded   ? "--rewarded"
                                                        : nullptr;
    if (needsAutoplay) {
        std::fprintf(stderr, "%s needs --autoplay\n%s", needsAutoplay, options.Usage(program).c_str());
        return engine::AppOptions::kExitUsage;
    }
    if (guiDump && !options.headless) {
        std::fprintf(stderr, "--gui-dump needs --headless\n%s", options.Usage(program).c_str());
        return engine::AppOptions::kExitUsage;
    }
    // An autoplay run must not write into the player's own save.
    std::string scratchDir;
    if (game.scene.autoplay && options.dataDir.empty()) {
        // Made only when no folder was named. With --data-dir, scratchDir stays empty, and the
        // clean-up at the end leaves the named folder alone.
        scratchDir = MakeScratchDataDir();
        if (scratchDir.empty()) {
            std::fprintf(stderr, "autoplay: no temporary folder could be made; give one with --data-dir\n");
            return 1;
        }
        // Stored in the options, so that the folder lookup below and the runner both see the
        // temporary folder as if it had been given by hand.
        options.dataDir = scratchDir;
        std::fprintf(stderr, "autoplay: playing in the temporary folder %s\n", scratchDir.c_str());
    }

    // The data folder is this process's for the whole run: a second game on it would
    // silently undo this one's progress.
    std::filesystem::path dataDir =
        engine::DataDir::Resolve(options.dataDir.empty() ? std::nullopt : std::optional<std::string>(options.dataDir));
    // The test scene grants no-ads and deletes every preference: never in the player's save.
    if (firstScene == "SdkTest" && options.dataDir.empty()) {
        // Applies only to the default folder; one given with --data-dir is used as it is. The
        // subfolder also gets a lock of its own, since the lock below is taken on the changed
        // path.
        dataDir /= "sdk-test";
        std::error_code ec;
        // Comes before the lock, which is taken on this folder.
        std::filesystem::create_directories(dataDir, ec);
    }
    // Held by a local of main, so it lasts until the process is done with the folder, past the
    // engine's teardown.
    const engine::DataDirLock dataLock(dataDir);
    if (dataLock.status() == engine::DataDirLock::Status::InUse) {
        std::fprintf(stderr, "curbside: the data folder %s is in use by another curbside process\n", dataDir.c_str());
        return kExitDataFolderInUse;
    }
    // Unlike a folder in use, this is no reason to stop: the run goes on without the lock, after a
    // warning.
    if (dataLock.status() == engine::DataDirLock::Status::Unavailable)
        engine::Debug::LogWarning("DataDir: cannot hold " + dataDir.string() + " (" + dataLock.error() +
                                  "); another game on it would undo this one's progress");

    game::GameVariables vars;  // outlives the engine, whose teardown still unsubscribes
    engine::gui::RecordingGuiBackend guiRecorder;  // outlives the engine too
    // Locals are destroyed in reverse order, so the engine goes first, while vars, guiRecorder and
    // the lock declared above it still exist.
    engine::AppRunner app(options);
    // Without levels, the car table or the lot's layout there is no game to show.
    app.RequireAssets({"Levels/1", "SO/CarSO", "Board/Board"});
    if (!app.Init()) return app.initFailureCode();
    // Zero is a valid seed, which is why the unset value is -1 and the test is >= 0.
    if (game.seed >= 0) engine::Random::Seed(static_cast<uint32_t>(game.seed));
    {
        // The ad network draws from its own generator; headless or autoplayed, its cards close themselves.
        services::AdNetwork& ads = services::AdNetwork::Get();
        // Gets the same seed as the game. As the generators are separate, an extra draw by an ad
        // does not shift the game's own sequence.
        if (game.seed >= 0) ads.Seed(static_cast<uint32_t>(game.seed));
        // With nobody there to close an ad, the run would otherwise be left waiting on it.
        ads.autoClose = options.headless || game.scene.autoplay;
    }

    // Set before any scene is built, so that the scenes read and write the preferences of the
    // locked folder.
    engine::PlayerPrefs::Use(engine::MakeSqlitePrefs(dataDir / "prefs.db"));
    // Analytics and attribution events, one JSON line each.
    services::Analytics::Use(std::make_unique<services::JsonLinesAnalytics>(dataDir / "analytics.jsonl"));
    ZorvanSdk::UseDataFolder(dataDir);
    if (!remoteConfigFile.empty()) ZorvanSdk::UseRemoteConfigFile(remoteConfigFile);
    // Without --services the file is looked up in the assets folder; a path given by the user is
    // passed on unchanged.
    ZorvanSdk::UseServicesFile(servicesFile.empty() ? (std::filesystem::path(engine::Resources::Root()) / "services.json").string()
                                                    : servicesFile);
    ZorvanSdk::UseAndroidClassesFile((std::filesystem::path(engine::Resources::Root()) / "android_classes.json").string());
    // Only the address is handed over, so guiRecorder has to stay alive as long as the GUI may
    // draw.
    if (guiDump) engine::gui::Gui::SetBackend(&guiRecorder);
    if (backendHostSet) ZorvanNetwork::NetworkManager::host = backendHost;
    ZorvanNetwork::FirebaseAuthenticationManager::LoadTokenFromEnvironment();

    if (!storeFile.empty()) services::Store::UseFile(storeFile);
    ZorvanSdk::DownloadLevelManager::SetCacheFolder(dataDir / "level_packs");
    // A window opens pages in the system browser; a headless run only records them.
    if (!options.headless)
        services::DeviceInfo::SetUrlOpener([](const std::string& url) {
            // SDL_OpenURL returns 0 on success; a failure is only logged and the game carries on.
            if (SDL_OpenURL(url.c_str()) != 0) engine::Debug::LogWarning(std::string("OpenURL: ") + SDL_GetError());
        });

    game::RegisterGameEnumNames();
    if (offline) services::DeviceInfo::SetReachability(services::NetworkReachability::NotReachable);
    // The scene builders capture vars and game by reference and may run again on later loads. Both
    // are locals of main declared before the engine, so they are still there at each load.
    app.engine().RegisterScene("Loading", [&] {
        ZorvanSdk::CreateKernelObject([](engine::GameObject* kernel) {
            ZorvanSdk::AddPurchaser(kernel);
            engine::GameObject::Create("DownloadLevelManager", kernel)->AddComponent<ZorvanSdk::DownloadLevelManager>();
        });
        game::BuildLoadingScene(vars, game.scene);
    });
    app.engine().RegisterScene("Game", [&] { game::BuildGameScene(vars, game.scene); });
    app.engine().RegisterScene("SdkTest", [] { ZorvanSdk::BuildSdkTestScene(); });
    // The name must be registered by now, which is why the three registrations come first.
    app.engine().LoadSceneNow(firstScene);
    if (qaKeys) ZorvanSdk::QaKeys::Install();
    // Made after the first scene has been loaded, and only if Parse collected at least one step.
    if (!game::PressTool::Paths().empty()) engine::GameObject::Create("PressTool")->AddComponent<game::PressTool>();
    int rc = app.Run();
    // Waits until Run has returned, because the dump is meant to show the last recorded pass.
    if (guiDump) {
        std::fputs(guiRecorder.Dump().c_str(), stdout);
        std::fflush(stdout);
    }
    ZorvanNetwork::NetworkManager::AbortAll();  // nothing waits on a transfer at exit
    if (game.scene.autoplay) {
        const game::Autoplay* autoplay = game::CurrentAutoplay();
        // A missing autoplay, a loss and a level still unfinished all count as not won.
        const bool won = autoplay && autoplay->result() == game::Autoplay::Result::Won;
        // The tool prints a line as each level ends; a run cut short gets one here.
        if (!autoplay || autoplay->linesPrinted() == 0) {
            std::printf("%s\n", autoplay ? autoplay->Summary().c_str() : "autoplay: lost level 0 taps=0 seconds=0.00");
            std::fflush(stdout);
        }
        // Replaces the status from Run: in an autoplay run only the game's result counts.
        rc = won ? 0 : 1;
    }
    // Comes after the autoplay result and can only turn the status into 1, so a won level with an
    // undone press still fails.
    if (!game::PressTool::FinishRun()) rc = 1;
    if (!scratchDir.empty()) {
        engine::PlayerPrefs::Use(nullptr);  // closed before its folder goes
        std::error_code ec;
        // The error code overload does not throw, so a folder that cannot be removed leaves the
        // exit status as it is.
        std::filesystem::remove_all(scratchDir, ec);
    }
    return rc;
}
