// The game scene's side of the bottom banner: the hand-over flag the app-open ad reads,
// and the strip on the in-game canvas, hidden until a banner shows.
#include "tests/endpopups/SceneFixture.h"

#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiTest.h"
#include "sdk/Kernel.h"
#include "sdk/Services/Ads/SyncToBanner.h"

namespace endtest {
namespace {

TEST_F(SceneTest, GameSceneMarksTheLoadingCompleteAndCarriesAHiddenStrip) {
    Restart();  // fresh kit state whatever ran before in this process
    WinnableLevel(1, {game::ObjectColor::Green});
    options.level = 1;
    EXPECT_FALSE(ZorvanSdk::Kernel::loadingComplete);
    E().RegisterScene("Loading", [this] { game::BuildLoadingScene(vars, options); });
    E().RegisterScene("Game", [this] { game::BuildGameScene(vars, options); });
    E().LoadSceneNow("Loading");
    EXPECT_FALSE(ZorvanSdk::Kernel::loadingComplete);  // still the loading scene
    // The loading screen hands over once its bar has filled.
    StepUntil([this] { return E().activeScene() && E().activeScene()->name() == "Game"; }, 10.0);
    E().StepFrames(3);
    EXPECT_TRUE(ZorvanSdk::Kernel::loadingComplete);
    auto* sync = E().FindObjectOfType<ZorvanSdk::SyncToBanner>(true);
    ASSERT_NE(sync, nullptr);
    EXPECT_FLOAT_EQ(sync->AddHeight(), 20);
    ASSERT_NE(sync->bannerUiBackground, nullptr);
    EXPECT_FALSE(sync->bannerUiBackground->gameObject()->activeSelf());
    EXPECT_EQ(engine::ui::UiTest::PathOf(sync->bannerUiBackground->gameObject()),
              "GameScene/CanvasManager/CanvasIngame/BannerBackground");
}

}  // namespace
}  // namespace endtest
