// A level start whose file cannot be read: the game plays the nearest readable file
// below it, and with none it says so and leaves the level instead of showing a board
// that can never end.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../support/ScratchAssets.h"
#include "game/Board/BoardBuilder.h"
#include "game/Configs/GameVariables.h"
#include "game/Managers/DataManager.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/ParkingLotManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

class UnreadableLevel : public ::testing::Test {
protected:
    ScratchAssets assets{"curbside_unreadable_", {"Board", "SO"}};
    game::GameVariables vars;  // outlives the engine
    std::unique_ptr<engine::Engine> engine;
    game::DataManager* data = nullptr;
    game::BoardObjects objs;
    std::vector<std::string> toasts;
    int starts = 0;

    void Level(int n, const std::string& text) {
        std::ofstream(assets.dir() / "Levels" / (std::to_string(n) + ".json"), std::ios::binary) << text;
    }

    // The data manager wakes after the files are written, as the game's does.
    void Open(int currentLevel) {
        engine = std::make_unique<engine::Engine>(std::make_unique<engine::FakeClock>());
        data = engine::GameObject::Create("DataManager")->AddComponent<game::DataManager>(vars);
        objs = game::BoardBuilder::Build(game::BoardAssets::Load(), vars);
        objs.board->levelSource = [this] { return data->levelData(); };
        vars.OnShowNotiAlert.Subscribe([this](const std::string& t) { toasts.push_back(t); });
        vars.OnStartLevel.Subscribe([this] { ++starts; });
        engine->StepFrames(1);
        data->Load();
        vars.currentLevel = currentLevel;
        vars.gameState = game::GameState::Ingame;
        engine->StepFrames(3);
    }
};

constexpr const char* kOneCar =
    R"({"carDatas":[{"eColor":0,"direction":0,"size":0,"position":{"x":0,"y":0}}],"guestDatas":[{"eColor":0,"number":4}]})";

TEST_F(UnreadableLevel, TheNearestReadableFileBelowIsPlayed) {
    Level(1, kOneCar);
    Level(2, "{\"carDatas\": [");
    engine::LogCapture log;
    Open(2);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(vars.gameState.Value(), game::GameState::Ingame);
    EXPECT_EQ(objs.board->carsInGame.size(), 1u);
    EXPECT_EQ(log.Count("Level file Levels/2 is unreadable; level 1 is played instead"), 1);
}

TEST_F(UnreadableLevel, WithNoReadableFileTheGameSaysSoAndLeavesTheLevel) {
    Level(1, R"({"carDatas":[{"eColor":0,"position":{"x":0,"y":0}}],"scaleFactor":40})");
    engine::LogCapture log;
    Open(1);
    EXPECT_EQ(starts, 0);  // no board is set up
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], game::GameplayManager::kNoLevelText);
    EXPECT_EQ(vars.gameState.Value(), game::GameState::Home);
    EXPECT_TRUE(objs.board->carsInGame.empty());
    EXPECT_TRUE(log.Has("Level file Levels/1: scale factor 40 is outside 0.1 .. 3"));
}

}  // namespace
