#pragma once
// The desktop game's own two scenes (loading, then the level scene) on a fake clock,
// reading hand-made level files: the shipped tables are copied into a throw-away
// resource folder whose Levels folder the test fills.
#include <gtest/gtest.h>

#include "tests/support/ScratchAssets.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/Configs/GameDefine.h"
#include "game/Configs/GameVariables.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/GuestManager.h"
#include "game/Managers/ParkingLotManager.h"
#include "game/Managers/TutorialManager.h"
#include "game/Objects/Car.h"
#include "game/Objects/LevelData.h"
#include "game/PopupFactory/PopupManager.h"
#include "game/Objects/ParkingSpace.h"
#include "game/Popups/PopupLose.h"
#include "game/Popups/PopupOutOfSpace.h"
#include "game/Popups/PopupWin.h"
#include "game/UI/UICurrency.h"
#include "game/Scenes/LevelScene.h"
#include "game/Tools/Autoplay.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/UiSystem.h"
#include "platform/engine/ui/UiTest.h"
#include "sdk/ZorvanSdkSetup.h"

namespace endtest {

class SceneTest : public ::testing::Test {
public:
    game::GameVariables vars;  // outlives the engine
    std::unique_ptr<engine::Engine> engine_;
    game::LevelSceneOptions options;

    SceneTest() {
        engine::Input::Reset();
        engine::Random::Seed(99);
        engine_ = std::make_unique<engine::Engine>(std::make_unique<engine::FakeClock>());
        engine_->System<engine::ui::UiSystem>().SetScreenSize(540, 960);
    }
    ~SceneTest() override {
        engine_.reset();
    }

    engine::Engine& E() { return *engine_; }

    // A fresh process over an empty level folder: new engine, record and kit state.
    void Restart() {
        engine_.reset();
        ZorvanSdk::ResetProcessState();
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefs());
        engine::Input::Reset();
        std::filesystem::remove_all(dir_ / "Levels");
        std::filesystem::create_directories(dir_ / "Levels");
        engine_ = std::make_unique<engine::Engine>(std::make_unique<engine::FakeClock>());
        engine_->System<engine::ui::UiSystem>().SetScreenSize(540, 960);
    }

    // One small car per colour in a row, each with the four passengers that fill it, or
    // (lost) cars whose colours no passenger has.
    void WinnableLevel(int n, std::vector<game::ObjectColor> colours) {
        game::LevelData level;
        float x = -3.0f;
        for (game::ObjectColor c : colours) {
            level.carDatas.push_back(Car(c, x));
            level.guestDatas.push_back({c, 4});
            x += 2.0f;
        }
        Write(n, level);
    }
    void LostLevel(int n) {
        game::LevelData level;
        for (int i = 0; i < 6; ++i)
            level.carDatas.push_back(Car(i % 2 ? game::ObjectColor::Blue : game::ObjectColor::Green, -3.75f + 1.5f * i));
        level.guestDatas.push_back({game::ObjectColor::Red, 3});
        level.guestDatas.push_back({game::ObjectColor::Blue, 3});
        Write(n, level);
    }

    // A level file of the game as level n.
    void CopyShippedLevel(int shipped, int n) {
        std::filesystem::copy_file(std::filesystem::path(CURBSIDE_ASSETS_DIR) / "Levels" / (std::to_string(shipped) + ".json"),
                                   dir_ / "Levels" / (std::to_string(n) + ".json"),
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // The loading scene, which loads the record and opens the level scene once its bar
    // has filled (about 2 s), then three frames of that scene.
    void Open() {
        E().RegisterScene("Loading", [this] { game::BuildLoadingScene(vars, options); });
        E().RegisterScene("Game", [this] { game::BuildGameScene(vars, options); });
        E().LoadSceneNow("Loading");
        StepUntil([this] { return E().activeScene() && E().activeScene()->name() == "Game"; }, 10.0);
        E().StepFrames(3);
    }

    // The board is up, takes taps and would let a car go.
    bool BoardTakesTaps() {
        game::ParkingLotManager* board = game::ParkingLotManager::Instance();
        return !vars.isBlockInteract.Value() && board && game::Autoplay::PickCar(*board, nullptr);
    }

    // Taps the first car the board would let go, through the pointer as a player would.
    bool TapACar() {
        game::ParkingLotManager* board = game::ParkingLotManager::Instance();
        game::GameplayManager* gm = game::GameplayManager::Instance();
        if (!board || !gm || !gm->cam) return false;
        game::Car* car = game::Autoplay::PickCar(*board, nullptr);
        if (!car) return false;
        engine::Input::InjectClick(gm->cam->WorldToScreen(car->transform().position()));
        E().StepFrames(3);
        return true;
    }

    // The autoplay tool's rule and pace: when the board takes taps and a bay is free, a
    // click on the car the rule picks, then two frames for the click to land.
    void TapAsTheRuleSays() {
        if (tapCooldown_ > 0) {
            --tapCooldown_;
            return;
        }
        game::ParkingLotManager* board = game::ParkingLotManager::Instance();
        game::GameplayManager* gm = game::GameplayManager::Instance();
        if (!board || !gm || !gm->cam || vars.isPauseGame.Value() || vars.isBlockInteract.Value() ||
            vars.isGameOver.Value() || !board->GetEmptyParkingSpace())
            return;
        game::Car* car = nullptr;
        // Level 1 teaches the tap: only the car its step marks answers.
        auto* tut = E().FindObjectOfType<game::TutorialManager>();
        if (tut && tut->isTut) {
            if (tut->StepPending()) return;
            car = board->GetTutCar(tut->colorIndex);
            if (car && !car->isTutCar) car = nullptr;
        } else {
            car = game::Autoplay::PickCar(*board, game::GuestManager::Instance());
        }
        if (!car) return;
        engine::Input::InjectClick(gm->cam->WorldToScreen(car->transform().position()));
        tapCooldown_ = 2;
    }

    game::PopupManager* Stack() const { return game::PopupManager::Instance(); }
    game::UICoin* Counter() const {
        return Stack() ? dynamic_cast<game::UICoin*>(Stack()->uiCoin) : nullptr;
    }
    template <typename T>
    T* Top() const {
        return Stack() ? dynamic_cast<T*>(Stack()->GetTopScreen()) : nullptr;
    }
    // Steps until the condition holds, at most `seconds`; false on time-out.
    template <typename F>
    bool StepUntil(F done, double seconds, double dt = 1.0 / 60.0) {
        for (double t = 0; t <= seconds; t += dt) {
            if (done()) return true;
            E().StepFrames(1, dt);
        }
        return done();
    }

protected:
    static std::shared_ptr<game::CarData> Car(game::ObjectColor c, float x) {
        auto r = std::make_shared<game::CarData>();
        r->direction = game::Direction::Top;
        r->position = {x, 0};
        r->eColor = c;
        r->size = game::CarSize::Small4Slots;
        return r;
    }
    void Write(int n, const game::LevelData& level) {
        std::ofstream(dir_ / "Levels" / (std::to_string(n) + ".json")) << game::LevelDataToJson(level);
    }

private:

    int tapCooldown_ = 0;
    ScratchAssets scratch_{"curbside_end_", {"Board", "SO", "sdk"}};
    const std::filesystem::path& dir_ = scratch_.dir();
};

}  // namespace endtest
