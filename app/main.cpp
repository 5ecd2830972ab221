#include <cstdio>
#include <string>

#include "app/DemoScene.h"
#include "platform/engine/App.h"
#include "platform/engine/Engine.h"

int main(int argc, char** argv) {
    engine::AppOptions options;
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

    // TODO(prefs): open the SQLite store here (SqlitePrefs.h, DataDir.h):
    //   engine::PlayerPrefs::Use(engine::MakeSqlitePrefs(engine::DataDir::Resolve(options.dataDir) / "prefs.db"));
    // Until then preferences stay in memory for the run.

    app.engine().RegisterScene("Demo", [] { demo::BuildScene(); });
    app.engine().LoadSceneNow("Demo");
    return app.Run();
}
