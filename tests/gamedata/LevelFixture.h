/*
 * Gives each test its own empty resource folder and points the engine's global resource root at
 * it. Set-up saves the root and the level count before the test changes them, and tear-down puts
 * both back, so tests in one process do not affect each other. Level files are then written as the
 * test needs them.
 */
#pragma once
// A throw-away resource root holding hand-written level files, so loader tests
// never depend on the shipped levels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/Configs/GameDefine.h"
#include "platform/engine/Resources.h"

namespace gamedata_test {

class TempAssets : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoot_ = engine::Resources::Root();
        savedMax_ = game::GameDefine::MAX_LEVEL;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("curbside_gamedata_" + std::string(info->test_suite_name()) + "_" + info->name());
        // Clears what an aborted earlier run may have left under the same name.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "Levels");
        engine::Resources::SetRoot(dir_.string());
    }
    void TearDown() override {
        engine::Resources::SetRoot(savedRoot_);
        game::GameDefine::MAX_LEVEL = savedMax_;
        std::filesystem::remove_all(dir_);
    }
    void Write(const std::string& relPath, const std::string& text) {
        std::filesystem::create_directories((dir_ / relPath).parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a loader opens it.
        std::ofstream(dir_ / relPath, std::ios::binary) << text;
    }
    // Level n with a difficulty and `guests` blue passengers, so tests can tell files apart.
    void WriteLevel(int n, int difficulty, int guests = 4) {
        // The car's x is n % 10, so level 24 puts it at 4 and it stays on the board for any level
        // number from 1 up.
        Write("Levels/" + std::to_string(n) + ".json",
              "{\"eDifficulty\":" + std::to_string(difficulty) +
                  ",\"carDatas\":[{\"eColor\":0,\"direction\":0,\"size\":0,\"position\":{\"x\":" + std::to_string(n % 10) +
                  ",\"y\":0}}],\"guestDatas\":[{\"eColor\":0,\"number\":" + std::to_string(guests) + "}]}");
    }

    std::filesystem::path dir_;

private:
    std::string savedRoot_;
    int savedMax_ = 1;
};

}  // namespace gamedata_test
