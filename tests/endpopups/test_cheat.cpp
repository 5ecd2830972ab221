#include "game/Managers/CheatManager.h"
#include "game/Managers/DataManager.h"
#include "game/Popups/PopupWin.h"
#include "platform/engine/ui/UiTest.h"
#include "platform/services/ServiceSettings.h"
#include "sdk/Kernel.h"
#include "sdk/Tool/OnScreenDebugLog.h"
#include "tests/endpopups/SceneFixture.h"

using endtest::SceneTest;
using engine::ui::UiTest;
using game::CheatManager;
using game::ObjectColor;

namespace {

class CheatTest : public SceneTest {
protected:
    CheatManager* Cheat(int level = 2) {
        WinnableLevel(level, {ObjectColor::Green, ObjectColor::Red});
        WinnableLevel(level + 1, {ObjectColor::Green});
        WinnableLevel(1, {ObjectColor::Green});
        options.level = level;
        Open();
        E().StepFrames(30);
        return CheatManager::Instance();
    }
    void Presses(CheatManager* c, int n) {
        for (int i = 0; i < n; ++i) {
            c->OnClick();
            E().StepFrames(1);
        }
    }
    bool Prompt() { return UiTest::Find("CheatManager/PanelPassword") && UiTest::Find("CheatManager/PanelPassword")->activeSelf(); }
    bool PanelOpen(CheatManager* c) { return c->cheatPanel->activeSelf(); }
    void Unlock(CheatManager* c) {
        Presses(c, 6);
        c->passwordInput->SetText("pilku@470");
        c->ConfirmButton();
    }
};

TEST_F(CheatTest, SixPressesWithinThreeSecondsOpenThePrompt) {
    CheatManager* c = Cheat();
    ASSERT_TRUE(c);
    Presses(c, 6);
    EXPECT_TRUE(Prompt());
    c->ConfirmButton();  // empty: closes
    EXPECT_FALSE(Prompt());
    // Five, a pause past 3 s after the first, one: the count was reset.
    E().StepSeconds(3.5);
    Presses(c, 5);
    E().StepSeconds(3.1);
    Presses(c, 1);
    EXPECT_FALSE(Prompt());
    // A press with the panel open closes it and counts nothing.
    E().StepSeconds(3.5);
    Unlock(c);
    ASSERT_TRUE(PanelOpen(c));
    const int before = c->count;
    c->OnClick();
    EXPECT_FALSE(PanelOpen(c));
    EXPECT_EQ(c->count, before);
}

TEST_F(CheatTest, AccessCodeTable) {
    CheatManager* c = Cheat();
    struct Case {
        const char* typed;
        bool opens;
    } cases[] = {{"pilku@470", true}, {"pilku@471", false}, {"PILKU@470", false}, {"", false}};
    for (const Case& k : cases) {
        E().StepSeconds(3.5);
        Presses(c, 6);
        c->passwordInput->SetText(k.typed);
        c->ConfirmButton();
        EXPECT_EQ(PanelOpen(c), k.opens) << k.typed;
        EXPECT_FALSE(Prompt());
        c->ClosePanel();
    }
    // An empty setting turns the panel off.
    services::ServiceSettings s = services::Services::Settings();
    s.cheatAccessCode = "";
    services::Services::SetSettings(s);
    E().StepSeconds(3.5);
    Presses(c, 6);
    EXPECT_FALSE(Prompt());
}

TEST_F(CheatTest, SetLevelAndSetCoinTakeOnlyWholeNumbers) {
    for (const char* bad : {"", " 12", "12abc", "abc", "99999999999", "1.5"})
        EXPECT_FALSE(CheatManager::ParseWhole(bad)) << bad;
    EXPECT_EQ(CheatManager::ParseWhole("-3"), -3);
    CheatManager* c = Cheat();
    struct Case {
        const char* text;
        int level, coin;  // expected afterwards (0: unchanged)
    } cases[] = {{"", 0, 0}, {"abc", 0, 0}, {"99999999999", 0, 0}, {"-3", 1, 0}, {"3", 3, 3}};
    for (const Case& k : cases) {
        const int level0 = vars.currentLevel.Value(), coin0 = vars.coin.Value();
        c->levelInput->SetTextWithoutNotify(k.text);
        c->coinInput->SetTextWithoutNotify(k.text);
        c->SetLevel();
        c->SetCoin();
        E().StepFrames(2);
        EXPECT_EQ(vars.currentLevel.Value(), k.level ? k.level : level0) << k.text;
        EXPECT_EQ(vars.coin.Value(), k.coin ? k.coin : coin0) << k.text;  // "-3": refused
    }
    c->levelInput->SetTextWithoutNotify("0");
    c->SetLevel();
    E().StepFrames(2);
    EXPECT_EQ(vars.currentLevel.Value(), 1);
}

TEST_F(CheatTest, BackLevelStopsAtOneAndNextLevelSavesAndStarts) {
    CheatManager* c = Cheat(1);
    c->BackLevel();
    E().StepFrames(2);
    EXPECT_EQ(vars.currentLevel.Value(), 1);
    WinnableLevel(5, {ObjectColor::Green});
    WinnableLevel(6, {ObjectColor::Red});
    vars.currentLevel = 5;
    c->NextLevel();
    E().StepFrames(5);
    EXPECT_EQ(vars.currentLevel.Value(), 6);
    EXPECT_EQ(game::DataManager::Instance()->playerData.saveLevelData.currentLevel, 6);
}

TEST_F(CheatTest, ChangeBgWrapsAndARemoteIndexOutsideTheTableWraps) {
    CheatManager* c = Cheat();
    auto so = std::make_shared<game::BgThemeSO>();
    for (const char* r : {"a", "b", "c"}) {
        game::IngameTheme t;
        t.root = r;
        so->bgThemeList.push_back(t);
    }
    c->bgThemeSO = so;
    engine::SpriteRenderer renderer;
    c->root = &renderer;
    struct Case {
        int start, after;
    } cases[] = {{0, 1}, {2, 0}, {-1, 0}, {7, 0}};
    for (const Case& k : cases) {
        c->currentThemeIndex = k.start;
        c->ChangeBgIngame();
        EXPECT_EQ(c->currentThemeIndex, k.after) << k.start;
        EXPECT_EQ(renderer.sprite(), so->bgThemeList[k.after].root);
    }
    c->currentThemeIndex = 7;  // a remote value past the table
    c->LoadBgIngame();
    EXPECT_EQ(c->currentThemeIndex, 1);
    c->root = nullptr;
    c->bgThemeSO = std::make_shared<game::BgThemeSO>();
    c->currentThemeIndex = 0;
    c->ChangeBgIngame();  // an empty table changes nothing
}

TEST_F(CheatTest, WinShowsTheWinPopupAtOnceWithCarsOnTheBoard) {
    CheatManager* c = Cheat();
    Unlock(c);
    ASSERT_TRUE(UiTest::Click("CheatManager/CheatPanel/Commands/BtnWin"));
    E().StepFrames(1);
    EXPECT_TRUE(Top<game::PopupWin>());
}

TEST_F(CheatTest, TrackingTwiceMakesOneConsole) {
    CheatManager* c = Cheat();
    engine::GameObject::Create("Kernel")->AddComponent<ZorvanSdk::Kernel>();
    E().StepSeconds(2);
    Unlock(c);
    ASSERT_TRUE(UiTest::Click("CheatManager/CheatPanel/Commands/BtnTracking"));
    ASSERT_TRUE(UiTest::Click("CheatManager/CheatPanel/Commands/BtnTracking"));
    EXPECT_EQ(E().FindObjectsOfType<ZorvanSdk::OnScreenDebugLog>(true).size(), 1u);
}

}  // namespace
