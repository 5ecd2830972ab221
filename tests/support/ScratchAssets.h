#pragma once
// A per-test resource root in the temp folder (with an empty Levels folder), fresh
// in-memory preferences and kit state. Everything is put back when it goes, so
// declare it before the fixture's engine and reset the engine first.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "game/Configs/GameDefine.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Resources.h"
#include "sdk/ZorvanSdkSetup.h"

class ScratchAssets {
public:
    // copied: asset folders ("Board", "SO") the test needs from the shipped assets.
    explicit ScratchAssets(const std::string& prefix, std::initializer_list<const char*> copied = {}) {
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefs());
        ZorvanSdk::ResetProcessState();
        savedRoot_ = engine::Resources::Root();
        savedMax_ = game::GameDefine::MAX_LEVEL;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               (prefix + std::string(info->test_suite_name()) + "_" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        for (const char* sub : copied)
            std::filesystem::copy(std::filesystem::path(CURBSIDE_ASSETS_DIR) / sub, dir_ / sub,
                                  std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(dir_ / "Levels");
        engine::Resources::SetRoot(dir_.string());
    }
    ~ScratchAssets() {
        ZorvanSdk::ResetProcessState();
        engine::PlayerPrefs::Use(nullptr);
        engine::Resources::SetRoot(savedRoot_);
        game::GameDefine::MAX_LEVEL = savedMax_;
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ScratchAssets(const ScratchAssets&) = delete;
    ScratchAssets& operator=(const ScratchAssets&) = delete;

    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::string savedRoot_;
    int savedMax_ = 1;
};
