/*
 * Builds all the scene's managers with one call, steps one frame and checks that they start in an
 * order that lets each hear the first game state. One test steers the scene into the level, the
 * other leaves the settings alone and lands on the home canvas. Which canvas is shown is read from
 * the active flag of its object, and both follow the shared state variable from then on.
 */
#include <gtest/gtest.h>

#include "RecordFixture.h"
#include "game/Managers/CanvasManager.h"
#include "game/Managers/EffectManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/MusicManager.h"
#include "game/Managers/SOManager.h"
#include "game/Managers/SoundManager.h"
#include "game/Managers/VibrationManager.h"
#include "game/Scenes/GameSceneShell.h"
#include "platform/engine/Audio.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/services/RemoteConfigClient.h"
#include "sdk/Services/SharedRemoteConfigController.h"

using namespace engine;
using namespace game;

namespace {

// Stands for a manager that acts on the first Ingame (the board, the level driver).
struct StateListener : Component {
    GameVariables* vars = nullptr;
    std::vector<GameState>* heard = nullptr;
    // Subscribes as late as Start, so the list gets the first state only if that state is set
    // after this component has started.
    void Start() override {
        vars->gameState.Subscribe([this](const GameState& s) { heard->push_back(s); }, this);
    }
};

class GameSceneShellTest : public record_test::RecordTest {
protected:
    GameSceneShellTest() { Audio::Reset(); }
    ~GameSceneShellTest() override { Audio::Reset(); }
    static bool Shown(ui::Canvas* c) { return c->gameObject()->activeSelf(); }
};

TEST_F(GameSceneShellTest, ManagersListenBeforeTheFirstStateAndCanvasesFollowIt) {
    Resources::SetRoot(CURBSIDE_ASSETS_DIR);
    // With level_go_home at 5 and the current level at 2, the scene opens in the level.
    services::RemoteConfig::Client().SetDefaults({{"level_go_home", int64_t{5}}});
    ZorvanSdk::SharedRemoteConfigController::FetchStatus = ZorvanSdk::ConfigFetchStatus::FetchedFail;
    vars->currentLevel = 2;
    std::vector<GameState> heard;
    // The callback runs while the shell is built. Its object ends up ahead of GameManager, which
    // the check of the last child confirms, and so it starts earlier.
    GameSceneShell shell = BuildGameSceneShell(*vars, [&](GameObject* root) {
        auto* l = GameObject::Create("Board", root)->AddComponent<StateListener>();
        l->vars = vars.get();
        l->heard = &heard;
    });
    E().StepFrames(1);

    // Exactly one entry: passing through another state on the way would add a second.
    EXPECT_EQ(heard, (std::vector<GameState>{GameState::Ingame}));
    EXPECT_TRUE(Shown(shell.canvas->canvasIngame));
    EXPECT_FALSE(Shown(shell.canvas->canvasHome));
    EXPECT_TRUE(Shown(shell.canvas->CanvasPopup()));
    EXPECT_GT(shell.canvas->CanvasPopup()->sortingOrder(), shell.canvas->canvasHome->sortingOrder());
    EXPECT_NE(shell.so->GetShopPack(ShopItemKey::NoAds), nullptr);  // tables loaded at start

    // The start order is the child order, GameManager last.
    const auto& kids = shell.root->children();
    // back() and front() on an empty list are undefined, hence ASSERT.
    ASSERT_FALSE(kids.empty());
    EXPECT_EQ(kids.back()->name(), "GameManager");
    EXPECT_EQ(kids.front()->name(), "CanvasManager");

    EXPECT_EQ(CanvasManager::Instance(), shell.canvas);
    EXPECT_EQ(SOManager::Instance(), shell.so);
    EXPECT_EQ(SoundManager::Instance(), shell.sound);
    EXPECT_EQ(MusicManager::Instance(), shell.music);
    EXPECT_EQ(VibrationManager::Instance(), shell.vibration);
    EXPECT_EQ(EffectManager::Instance(), shell.effects);
    EXPECT_EQ(GameManager::Instance(), shell.game);

    vars->gameState = GameState::Home;
    EXPECT_TRUE(Shown(shell.canvas->canvasHome));
    EXPECT_FALSE(Shown(shell.canvas->canvasIngame));
    vars->gameState = GameState::None;  // changes nothing
    EXPECT_TRUE(Shown(shell.canvas->canvasHome));
    // None switches no canvas, yet subscribers still hear it.
    EXPECT_EQ(heard, (std::vector<GameState>{GameState::Ingame, GameState::Home, GameState::None}));
}

TEST_F(GameSceneShellTest, OpensOnTheHomeCanvasByDefault) {
    GameSceneShell shell = BuildGameSceneShell(*vars);
    E().StepFrames(1);
    EXPECT_EQ(vars->gameState.Value(), GameState::Home);
    EXPECT_TRUE(Shown(shell.canvas->canvasHome));
    EXPECT_FALSE(Shown(shell.canvas->canvasIngame));
}

}  // namespace
