#include <cstdio>
#include <string>

#include "game/Configs/GameVariables.h"
#include "game/Scenes/LevelScene.h"
#include "game/Tools/Autoplay.h"
#include "platform/engine/App.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/SqlitePrefs.h"
#include "platform/services/Analytics.h"
#include "platform/services/AnalyticsJsonLines.h"
#include "sdk/ZorvanSdkSetup.h"

namespace {

// The game's own command line, beside the runner's built-in options.
struct GameOptions {
    game::LevelSceneOptions scene;
    int seed = -1;  // below 0: not fixed

    void Register(engine::AppOptions& options) {
        options.AddInt("--level", "N", "play level N (and keep it as the current level)", &scene.level, 1);
        options.AddFlag("--autoplay", "play the level by itself; exit 0 when won, 1 when lost",
                        [this] { scene.autoplay = true; });
        options.AddFlag("--solve", "with --autoplay: replay the winning tap order the level solver finds",
                        [this] { scene.solve = true; });
        options.AddInt("--count", "K", "with --autoplay: play K levels in a row, pressing Next after each win",
                       &scene.count, 1);
        options.AddInt("--seed", "K", "fix every random draw", &seed, 0);
    }
};

}  // namespace

int main(int argc, char** argv) {
    engine::AppOptions options;
    std::string remoteConfigFile;
    options.AddString("--remote-config", "FILE", "remote configuration values (JSON) instead of the shipped defaults",
                      &remoteConfigFile);
    GameOptions game;
    game.Register(options);
    const std::string program = argc > 0 ? argv[0] : "curbside";
    switch (options.Parse(argc, argv)) {
        case engine::AppOptions::Result::Help:
            std::fputs(options.Usage(program).c_str(), stdout);
            return 0;
        case engine::AppOptions::Result::Error:
            std::fprintf(stderr, "%s\n%s", options.error().c_str(), options.Usage(program).c_str());
            return engine::AppOptions::kExitUsage;
        case engine::AppOptions::Result::Run: break;
    }
    if (game.scene.count != 1 && !game.scene.autoplay) {
        std::fprintf(stderr, "--count needs --autoplay\n%s", options.Usage(program).c_str());
        return engine::AppOptions::kExitUsage;
    }

    game::GameVariables vars;  // outlives the engine, whose teardown still unsubscribes
    engine::AppRunner app(options);
    if (!app.Init()) return 1;
    if (game.seed >= 0) engine::Random::Seed(static_cast<uint32_t>(game.seed));

    const auto dataDir =
        engine::DataDir::Resolve(options.dataDir.empty() ? std::nullopt : std::optional<std::string>(options.dataDir));
    engine::PlayerPrefs::Use(engine::MakeSqlitePrefs(dataDir / "prefs.db"));
    // Analytics and attribution events, one JSON line each.
    services::Analytics::Use(std::make_unique<services::JsonLinesAnalytics>(dataDir / "analytics.jsonl"));
    if (!remoteConfigFile.empty()) ZorvanSdk::UseRemoteConfigFile(remoteConfigFile);

    app.engine().RegisterScene("Loading", [&] {
        ZorvanSdk::CreateKernelObject();
        game::BuildLoadingScene(vars, game.scene);
    });
    app.engine().RegisterScene("Game", [&] { game::BuildGameScene(vars, game.scene); });
    app.engine().LoadSceneNow("Loading");
    int rc = app.Run();
    if (game.scene.autoplay) {
        const game::Autoplay* autoplay = game::CurrentAutoplay();
        const bool won = autoplay && autoplay->result() == game::Autoplay::Result::Won;
        // The tool prints a line as each level ends; a run cut short gets one here.
        if (!autoplay || autoplay->linesPrinted() == 0) {
            std::printf("%s\n", autoplay ? autoplay->Summary().c_str() : "autoplay: lost level 0 taps=0 seconds=0.00");
            std::fflush(stdout);
        }
        rc = won ? 0 : 1;
    }
    return rc;
}
