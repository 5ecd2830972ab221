#include "game/Board/BoardScene.h"

#include <memory>

#include "game/Board/BoardBuilder.h"
#include "game/Configs/GameDefine.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/LevelLoader.h"
#include "game/Managers/ParkingLotManager.h"
#include "platform/engine/App.h"
#include "platform/engine/Log.h"

namespace game {

namespace {

int gLevel = 1;

// The one set of shared variables of the desktop run.
GameVariables& Variables() {
    static GameVariables vars;
    return vars;
}

// Opens the level once every manager has started listening: the state goes through
// None so that Ingame is always heard.
class BoardSceneStart : public engine::Component {
public:
    int level = 1;
    void Start() override {
        GameVariables& v = Variables();
        v.gameState = GameState::None;
        v.currentLevel = level;
        v.gameState = GameState::Ingame;
    }
};

// Owns the level loader the managers read the record through.
class LevelSource : public engine::Component {
public:
    std::unique_ptr<LevelLoader> loader;
};

}  // namespace

void AddBoardOptions(engine::AppOptions& options) {
    options.AddInt("--level", "N", "level the board opens (default 1)", &gLevel, 1);
}

int BoardSceneLevel() { return gLevel; }

void BuildBoardScene(int level) {
    GameVariables& vars = Variables();
    BoardObjects objs = BoardBuilder::Build(BoardAssets::Load(), vars);

    LevelLoader::CountLevel();
    auto* source = objs.root->AddComponent<LevelSource>();
    source->loader = std::make_unique<LevelLoader>(vars.currentLevel);
    LevelLoader* loader = source->loader.get();
    objs.gameplay->loadLevel = [loader] {
        const CurLevelPlan plan = loader->PlanCurLevel();
        if (!plan.builtIn) engine::Debug::LogError("Not have Level: " + std::to_string(plan.realLevel));
        loader->LoadLevel(plan.fileLevel);
    };
    objs.board->levelSource = [loader] { return loader->levelData(); };

    objs.root->AddComponent<BoardSceneStart>()->level = level;
}

}  // namespace game
