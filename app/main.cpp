#include <cstdio>
#include <string>

#include "game/Board/BoardScene.h"
#include "platform/engine/App.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SqlitePrefs.h"
#include "sdk/ZorvanSdkSetup.h"

int main(int argc, char** argv) {
    engine::AppOptions options;
    std::string remoteConfigFile;
    options.AddString("remote-config", "FILE", "remote configuration values (JSON) instead of the shipped defaults",
                      &remoteConfigFile);
    game::AddBoardOptions(options);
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

    engine::AppRunner app(options);
    if (!app.Init()) return 1;

    engine::PlayerPrefs::Use(engine::MakeSqlitePrefs(
        engine::DataDir::Resolve(options.dataDir.empty() ? std::nullopt : std::optional<std::string>(options.dataDir)) /
        "prefs.db"));
    if (!remoteConfigFile.empty()) ZorvanSdk::UseRemoteConfigFile(remoteConfigFile);

    app.engine().RegisterScene("Board", [] {
        ZorvanSdk::CreateKernelObject();
        game::BuildBoardScene(game::BoardSceneLevel());
    });
    app.engine().LoadSceneNow("Board");
    return app.Run();
}
