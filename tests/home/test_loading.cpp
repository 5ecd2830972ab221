// The loading screen's gate over the engine's real held scene load.
#include <gtest/gtest.h>

#include <memory>

#include "game/Configs/GameVariables.h"
#include "game/Managers/DataManager.h"
#include "game/Managers/TimeManager.h"
#include "game/Scenes/UILoading.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/UiSystem.h"
#include "sdk/Kernel.h"
#include "sdk/ZorvanSdkSetup.h"

namespace {

using game::UILoading;

// Runs the real loading screen on a fake clock with its two outside conditions replaced by plain
// flags. The Loading scene builds the managers and the screen; the Game scene does no more than
// set gameBuilt, which is how the tests see that the gate let the load through.
class Loading : public ::testing::Test {
protected:
    game::GameVariables vars;
    std::unique_ptr<engine::Engine> engine_;
    UILoading* ui = nullptr;
    game::TimeManager* time = nullptr;
    game::DataManager* data = nullptr;
    bool packReady = true;
    bool timeLoaded = true;
    bool gameBuilt = false;

    void SetUp() override {
        gameBuilt = false;
        packReady = true;
        timeLoaded = true;
        ZorvanSdk::ResetProcessState();
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefs());
        // Time moves on this clock as the tests step frames, so the durations checked below do not
        // depend on the machine.
        engine_ = std::make_unique<engine::Engine>(std::make_unique<engine::FakeClock>());
        engine_->System<engine::ui::UiSystem>().SetScreenSize(540, 960);
        engine_->RegisterScene("Loading", [this] {
            data = engine::GameObject::Create("DataManager")->AddComponent<game::DataManager>(vars);
            time = engine::GameObject::Create("TimeManager")->AddComponent<game::TimeManager>();
            ui = UILoading::Build(engine::ui::CreateCanvas("Canvas")->gameObject());
            // Both conditions read the fixture's flags at the moment they are asked, so a test can
            // hold the gate and release it after the screen is open.
            ui->packReady = [this] { return packReady; };
            ui->timeReady = [this] { return timeLoaded; };
        });
        engine_->RegisterScene("Game", [this] { gameBuilt = true; });
    }
    void TearDown() override { engine_.reset(); }

    // Opens the screen; the time fetch is ended or held as asked.
    void Open(bool timeEnded) {
        timeLoaded = timeEnded;
        engine_->LoadSceneNow("Loading");
    }
    void Step(int n = 1, double dt = 1.0 / 60.0) { engine_->StepFrames(n, dt); }
};

TEST_F(Loading, FillsInAbout86FramesAtASixtiethNeverBackNorPastItsTarget) {
    Open(true);
    // Set after Open but before the first frame, so the gate has not yet been passed.
    packReady = false;  // held, so the bar is watched alone
    float last = 0;
    int frames = 0;
    // The cap of 200 frames ends the loop if the bar gets stuck, and the frame bounds below then
    // fail.
    while (ui->currentValue < 1.0f && frames < 200) {
        Step();
        ++frames;
        EXPECT_GE(ui->currentValue, last);
        EXPECT_LE(ui->currentValue, 1.0f);
        EXPECT_FLOAT_EQ(ui->slider->value(), ui->currentValue);
        last = ui->currentValue;
    }
    // The step is 0.7 / 60, about 0.01167 a frame, so 1 / 0.01167 = 85.7 and the bar is full on
    // frame 86. That frame would reach 1.0033 without the limit at 1.
    EXPECT_NEAR(ui->step(), 0.7f / 60.0f, 1e-6);
    EXPECT_GE(frames, 85);
    EXPECT_LE(frames, 88);
}

// The gate needs the bar full (or the load done), the pack service and the time fetch.
TEST_F(Loading, GateTable) {
    struct Case {
        const char* name;
        bool pack, time;
        bool passesAfter3s;
    };
    const Case cases[] = {
        {"all ready", true, true, true},
        {"pack not ready", false, true, false},
        {"time not loaded", true, false, false},
        {"neither", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework sets up once per test, so each row rebuilds the engine by hand. SetUp
        // turns both flags back on, which is why the row's values are applied after it.
        TearDown();
        SetUp();
        packReady = c.pack;
        Open(c.time);
        // 180 frames are 3 s: about 1.43 s for the bar and two waits of 0.2 s leave ample room, so
        // a load still held is held by a flag.
        Step(180);
        EXPECT_EQ(gameBuilt, c.passesAfter3s);
        if (!c.passesAfter3s) {
            EXPECT_FLOAT_EQ(ui->currentValue, 1.0f);  // the bar fills regardless
            EXPECT_FALSE(gameBuilt);
            packReady = true;
            timeLoaded = true;
            // With the bar already full, the two 0.2 s waits remain; 40 frames are 0.67 s.
            Step(40);
            EXPECT_TRUE(gameBuilt);
        }
    }
}

TEST_F(Loading, WaitsLoadsTheRecordWaitsThenActivates) {
    Open(true);
    int afterLoadCalls = 0;
    ui->afterLoad = [&] {
        ++afterLoadCalls;
        EXPECT_TRUE(data->loaded());
    };
    // One counter runs through the three loops, so the limits 300, 600 and 900 are totals and not
    // frames per loop.
    int frames = 0;
    while (ui->phase() != UILoading::Phase::BeforeLoad && frames++ < 300) Step();
    // Both waits are measured from here, the moment the gate has been passed.
    const double opened = engine::Time::realtimeSinceStartup();
    EXPECT_FALSE(data->loaded());
    while (!data->loaded() && frames++ < 600) Step();
    const double loadedAt = engine::Time::realtimeSinceStartup() - opened;
    // The record loads after 0.2 s; 0.199 allows for rounding, and the upper bound for about three
    // frames of delay.
    EXPECT_GE(loadedAt, 0.199);
    EXPECT_LT(loadedAt, 0.25);
    EXPECT_EQ(afterLoadCalls, 1);
    EXPECT_FALSE(ZorvanSdk::Kernel::loadingComplete);
    while (!ZorvanSdk::Kernel::loadingComplete && frames++ < 900) Step();
    const double activatedAt = engine::Time::realtimeSinceStartup() - opened;
    // The second 0.2 s wait brings the total to 0.4 s.
    EXPECT_GE(activatedAt, 0.399);
    EXPECT_LT(activatedAt, 0.45);
    // The kernel's flag goes up before the Game scene is built; the activation itself takes up to
    // two more frames.
    EXPECT_FALSE(gameBuilt);
    Step(2);
    EXPECT_TRUE(gameBuilt);
    EXPECT_EQ(engine_->activeScene()->name(), "Game");
}

// A first frame of no time must not leave the bar without a step (and the load held for ever).
TEST_F(Loading, AZeroFirstFrameTakesTheStepFromTheNextOne) {
    Open(true);
    Step(1, 0.0);
    EXPECT_FLOAT_EQ(ui->step(), 0.0f);
    Step(1, 1.0 / 30.0);
    EXPECT_NEAR(ui->step(), 0.7f / 30.0f, 1e-6);
    // At 0.7 / 30 a frame the bar needs about 43 frames, or 1.43 s; 120 frames are 4 s and cover
    // the waits too.
    Step(120, 1.0 / 30.0);
    EXPECT_TRUE(gameBuilt);
}

// Asks the screen's own check and not the fixture's flag. Nothing here creates a pack service, and
// its absence must not hold the load.
TEST_F(Loading, APackServiceThatDoesNotResolveCountsAsReady) {
    EXPECT_TRUE(UILoading::PackServiceReady());
}

}  // namespace
