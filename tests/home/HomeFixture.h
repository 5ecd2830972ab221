#pragma once
// The desktop game's scenes on a fake clock (see endpopups/SceneFixture.h) with the
// kit's kernel and a recording ad service, opened without a level: the loading screen,
// then Home.
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/endpopups/SceneFixture.h"
#include "game/Managers/CollectionManager.h"
#include "game/Managers/HomeManager.h"
#include "game/Objects/LevelData.h"
#include "game/PopupFactory/PopupConfig.h"
#include "game/Scenes/LevelScene.h"
#include "game/UI/UIHome.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/UiTest.h"
#include "sdk/ZorvanSdkSetup.h"
#include "tests/support/AnalyticsSupport.h"

namespace hometest {

class HomeTest : public endtest::SceneTest {
public:
    testsupport::RecordingAds* ads = nullptr;

    void SetUp() override {
        Restart();
        for (int n = 1; n <= 20; ++n) WinnableLevel(n, {game::ObjectColor::Blue});
    }

    // A level file with a difficulty.
    void LevelWithDifficulty(int n, game::Difficulty d) {
        game::LevelData level;
        level.eDifficulty = d;
        level.guestDatas.push_back({game::ObjectColor::Blue, 4});
        std::ofstream(std::filesystem::path(engine::Resources::Root()) / "Levels" / (std::to_string(n) + ".json"))
            << game::LevelDataToJson(level);
    }

    void OpenGame() {
        E().RegisterScene("Loading", [this] {
            ads = testsupport::InstallKernel();
            game::BuildLoadingScene(vars, options);
        });
        E().RegisterScene("Game", [this] { game::BuildGameScene(vars, options); });
        E().LoadSceneNow("Loading");
        StepUntil([this] { return E().activeScene() && E().activeScene()->name() == "Game"; }, 10.0);
        E().StepFrames(3);
    }

    // Steps until the stack is idle with nothing moving, about half a second.
    void Settle() { E().StepFrames(40); }

    bool Click(const std::string& path) {
        const bool ok = engine::ui::UiTest::Click(path);
        E().StepFrames(2);
        return ok;
    }

    std::string TopName() const {
        game::View* v = Stack() ? Stack()->GetTopScreen() : nullptr;
        return v ? v->id().name() : "";
    }

    // Closes the automatic starter offer.
    void CloseStarter() {
        Settle();
        ASSERT_EQ(TopName(), "PopupStarter");
        ASSERT_TRUE(Click("PopupStarter/Panel/BtnClose"));
        Settle();
        ASSERT_EQ(TopName(), "");
    }

    std::vector<std::string> ClickIcons(size_t from) {
        std::vector<std::string> out;
        const auto& records = testsupport::Recorder().Records();
        for (size_t i = from; i < records.size(); ++i)
            if (records[i].name == "click_icon_shortcut" && records[i].client == "firebase")
                out.push_back(testsupport::Param(records[i], "shortcut"));
        return out;
    }
    size_t Mark() const { return testsupport::Recorder().Records().size(); }
};

}  // namespace hometest
