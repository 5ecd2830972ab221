/*
 * Drives the cheat panel inside the real loading and level scenes, partly through its methods and
 * partly by clicking its buttons. Most tests start with Cheat(), which writes small levels, opens
 * the scenes and returns the panel's manager; Unlock() then goes through the presses and the
 * access prompt. Presses are counted in a time window, so tests that unlock more than once let
 * that window run out first. Effects are read from the shared game variables, the saved record,
 * the popup stack and the sprites on the board.
 */
#include "game/Managers/CheatManager.h"

#include <algorithm>

#include "game/Managers/CollectionManager.h"
#include "game/Managers/DataManager.h"
#include "game/Popups/PopupWin.h"
#include "game/UI/UIIngame.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Sprite.h"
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
    // Writes the level to open, the one after it and level 1, so that moving either way finds a
    // file. Cheat() writes 2, 3 and 1. Cheat(1) writes level 1 twice, and the later version with
    // the single green car is the one that stays.
    CheatManager* Cheat(int level = 2) {
        WinnableLevel(level, {ObjectColor::Green, ObjectColor::Red});
        WinnableLevel(level + 1, {ObjectColor::Green});
        WinnableLevel(1, {ObjectColor::Green});
        options.level = level;
        Open();
        E().StepFrames(30);
        return CheatManager::Instance();
    }
    // Each press gets a frame of its own, as separate clicks would, and six of them still fit well
    // inside the three-second window.
    void Presses(CheatManager* c, int n) {
        for (int i = 0; i < n; ++i) {
            c->OnClick();
            E().StepFrames(1);
        }
    }
    // A prompt that cannot be found counts as closed, and the null check keeps the second look-up
    // from being dereferenced.
    bool Prompt() { return UiTest::Find("CheatManager/PanelPassword") && UiTest::Find("CheatManager/PanelPassword")->activeSelf(); }
    bool PanelOpen(CheatManager* c) { return c->cheatPanel->activeSelf(); }
    // Needs a closed panel and a press count of zero: a press on an open panel closes it, and
    // left-over presses would open the prompt early.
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
    // 3.1 s is just past the window, so the next press counts as the first of a new series and not
    // as the sixth.
    E().StepSeconds(3.1);
    Presses(c, 1);
    EXPECT_FALSE(Prompt());
    // A press with the panel open closes it and counts nothing.
    E().StepSeconds(3.5);
    Unlock(c);
    ASSERT_TRUE(PanelOpen(c));
    // Read while the panel is open, so that the closing press is the one thing that could change
    // it.
    const int before = c->count;
    c->OnClick();
    EXPECT_FALSE(PanelOpen(c));
    EXPECT_EQ(c->count, before);
}

// The typed text must match the setting exactly, including case. Right or wrong, confirming closes
// the prompt.
TEST_F(CheatTest, AccessCodeTable) {
    CheatManager* c = Cheat();
    struct Case {
        const char* typed;
        bool opens;
    } cases[] = {{"pilku@470", true}, {"pilku@471", false}, {"PILKU@470", false}, {"", false}};
    for (const Case& k : cases) {
        // Lets the presses of the previous round expire, so that six presses mean the same in each
        // row.
        E().StepSeconds(3.5);
        Presses(c, 6);
        c->passwordInput->SetText(k.typed);
        c->ConfirmButton();
        EXPECT_EQ(PanelOpen(c), k.opens) << k.typed;
        EXPECT_FALSE(Prompt());
        // Called after refused codes too, so each round starts with the panel closed; otherwise
        // the first press of the next round would be spent on closing it.
        c->ClosePanel();
    }
    // An empty setting turns the panel off.
    services::ServiceSettings s = services::Services::Settings();
    // The settings were taken as a copy, so the change has no effect until SetSettings puts it in
    // place.
    s.cheatAccessCode = "";
    services::Services::SetSettings(s);
    E().StepSeconds(3.5);
    Presses(c, 6);
    EXPECT_FALSE(Prompt());
}

TEST_F(CheatTest, SetLevelAndSetCoinTakeOnlyWholeNumbers) {
    // The whole text has to be a number that fits an int. Library parsers tend to skip the leading
    // blank in " 12" and stop quietly at the letters in "12abc"; 99999999999 is beyond the 32-bit
    // limit of 2147483647.
    for (const char* bad : {"", " 12", "12abc", "abc", "99999999999", "1.5"})
        EXPECT_FALSE(CheatManager::ParseWhole(bad)) << bad;
    EXPECT_EQ(CheatManager::ParseWhole("-3"), -3);
    CheatManager* c = Cheat();
    struct Case {
        const char* text;
        int level, coin;  // expected afterwards (0: unchanged)
    } cases[] = {{"", 0, 0}, {"abc", 0, 0}, {"99999999999", 0, 0}, {"-3", 1, 0}, {"3", 3, 3}};
    for (const Case& k : cases) {
        // The rows build on each other, so the values before each one are read afresh: "-3" brings
        // the level down to 1, and "3" then raises it from there.
        const int level0 = vars.currentLevel.Value(), coin0 = vars.coin.Value();
        // Filling the fields without notifying leaves the calls to SetLevel and SetCoin as the one
        // trigger.
        c->levelInput->SetTextWithoutNotify(k.text);
        c->coinInput->SetTextWithoutNotify(k.text);
        c->SetLevel();
        c->SetCoin();
        E().StepFrames(2);
        EXPECT_EQ(vars.currentLevel.Value(), k.level ? k.level : level0) << k.text;
        EXPECT_EQ(vars.coin.Value(), k.coin ? k.coin : coin0) << k.text;  // "-3": refused
    }
    // Zero parses as a whole number but is below the first level. The table left the level at 3,
    // so ending at 1 shows a real clamp and not an unchanged value.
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
    // Moves the current level without starting it; NextLevel then goes from 5 to 6, and both files
    // were written above.
    vars.currentLevel = 5;
    c->NextLevel();
    E().StepFrames(5);
    EXPECT_EQ(vars.currentLevel.Value(), 6);
    // The live value could change without being saved, so the record is checked as well.
    EXPECT_EQ(game::DataManager::Instance()->playerData.saveLevelData.currentLevel, 6);
}

// Stepping on and loading treat a bad index differently. With three rows, stepping from 7 goes to
// row 0, not to 8 mod 3 = 2, while loading 7 takes the remainder, 1.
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
    // The renderer is a local that goes when the test body ends, while the manager lives on until
    // the engine is destroyed, so the pointer is cleared here.
    c->root = nullptr;
    // A table without rows is the edge case for wrapping, as a remainder by its size would divide
    // by zero.
    c->bgThemeSO = std::make_shared<game::BgThemeSO>();
    c->currentThemeIndex = 0;
    c->ChangeBgIngame();  // an empty table changes nothing
}

TEST_F(CheatTest, WinShowsTheWinPopupAtOnceWithCarsOnTheBoard) {
    CheatManager* c = Cheat();
    Unlock(c);
    // Clicking by path also checks that the button is wired up, which calling the method directly
    // would not.
    ASSERT_TRUE(UiTest::Click("CheatManager/CheatPanel/Commands/BtnWin"));
    E().StepFrames(1);
    EXPECT_TRUE(Top<game::PopupWin>());
    // The passengers were still walking in: their arrival must not open level 3's
    // booster over the win popup.
    E().StepSeconds(6);
    EXPECT_TRUE(Top<game::PopupWin>());
}

// ---- the board's scenery ----

// Keeps the colours drawn, in order.
struct ColourTarget : engine::IDrawTarget {
    // Colour is all that is kept: two looks that differ in shape or position alone compare as
    // equal.
    std::vector<engine::Color> colours;
    int Width() const override { return 540; }
    int Height() const override { return 960; }
    void Clear(engine::Color) override {}
    void FillPolygon(const std::vector<engine::Vec2>&, engine::Color c) override { colours.push_back(c); }
    void FillRoundedRect(engine::PixelRect, float, engine::Color c) override { colours.push_back(c); }
    void FillCircle(engine::Vec2, float, engine::Color c) override { colours.push_back(c); }
    void DrawLine(engine::Vec2, engine::Vec2, float, engine::Color c) override { colours.push_back(c); }
    // Each vertex adds an entry, so the number of triangles is part of the comparison too.
    void FillTriangles(const std::vector<engine::DrawVertex>& t) override {
        for (const engine::DrawVertex& v : t) colours.push_back(v.color);
    }
    // A made-up but non-zero size, so that text still has an extent without a font.
    engine::Vec2 MeasureText(const std::string&, float size, bool) override { return {size, size}; }
    void DrawText(const std::string&, engine::Vec2, float, engine::Color c, engine::FontFace) override { colours.push_back(c); }
    void PushClip(engine::PixelRect) override {}
    void PopClip() override {}
};

// The fixed order lets two sceneries be compared with a plain ==, which holds when both point to
// the same renderers.
std::vector<engine::SpriteRenderer*> Pieces(const game::BoardScenery& s) {
    return {s.root, s.ground, s.deco, s.rootCover, s.sign, s.road, s.bg};
}

TEST_F(CheatTest, TheBarAndThePanelDressTheSceneryTheBoardDrawsBehindItsCars) {
    CheatManager* c = Cheat();
    auto* hud = E().FindObjectOfType<game::UIIngame>();
    ASSERT_TRUE(hud);
    const std::vector<engine::SpriteRenderer*> pieces = Pieces(game::BoardScenery::Of(*c));
    EXPECT_EQ(pieces, Pieces(game::BoardScenery::Of(*hud)));
    for (engine::SpriteRenderer* p : pieces) {
        // Stops the test before a null piece is dereferenced on the next line.
        ASSERT_TRUE(p);
        EXPECT_EQ(p->gameObject()->parent(), UiTest::Find("Board/Scenery"));
    }
    // Behind everything else the board draws: bays, cars and the walls' backdrop.
    const std::vector<engine::WorldDrawable*> order = engine::WorldRenderer::Sorted(0);
    // firstOther starts at the list's size, meaning none found yet. With the seven pieces at 0 to
    // 6 and a car at 7, lastPiece ends at 6 and firstOther at 7.
    size_t lastPiece = 0, firstOther = order.size();
    for (size_t i = 0; i < order.size(); ++i) {
        const bool piece = std::find(pieces.begin(), pieces.end(), order[i]) != pieces.end();
        if (piece) lastPiece = std::max(lastPiece, i);
        if (!piece && firstOther == order.size()) firstOther = i;
    }
    // A piece absent from the draw list would not raise lastPiece, and the order check below could
    // pass without it.
    for (engine::SpriteRenderer* p : pieces) EXPECT_NE(std::find(order.begin(), order.end(), p), order.end());
    EXPECT_LT(lastPiece, firstOther);
    // Without a car in the scene, the order check would say nothing about cars.
    EXPECT_TRUE(E().FindObjectOfType<game::Car>());

    // Every row of the shipped table looks different on the board, and every piece draws.
    const engine::Camera& cam = *game::GameplayManager::Instance()->cam;
    // Each piece draws into a new target, so a look is a list of colours per piece and a colour
    // that moves to another piece counts as a difference.
    auto drawn = [&] {
        std::vector<std::vector<engine::Color>> out;
        for (engine::SpriteRenderer* p : pieces) {
            ColourTarget t;
            p->DrawWorld(t, cam);
            EXPECT_FALSE(t.colours.empty()) << p->sprite();
            out.push_back(std::move(t.colours));
        }
        return out;
    };
    ASSERT_TRUE(c->bgThemeSO);
    const size_t rows = c->bgThemeSO->bgThemeList.size();
    // With a single row there would be nothing to compare, and the difference check would pass
    // without testing anything.
    ASSERT_GT(rows, 1u);
    std::vector<std::vector<std::vector<engine::Color>>> looks;
    c->currentThemeIndex = 0;
    c->LoadBgIngame();
    // Row i is on the board when the body begins, and the step at its end brings in the next one.
    // The step after the last row wraps, hence the index of 0 after the loop.
    for (size_t i = 0; i < rows; ++i) {
        const game::IngameTheme& row = c->bgThemeSO->bgThemeList[i];
        EXPECT_EQ(c->bg->sprite(), row.bg);
        EXPECT_EQ(c->road->sprite(), row.road);
        const auto look = drawn();
        // Compared with every earlier row, not just the one before; one differing colour in one
        // piece is enough.
        for (const auto& before : looks) EXPECT_NE(look, before) << row.bg;
        looks.push_back(look);
        c->ChangeBgIngame();
    }
    EXPECT_EQ(c->currentThemeIndex, 0);

    // The next level start dresses them in the background in use again.
    game::CollectionManager::Instance()->UseBg(game::BgTheme::Beach, game::BgThemeEvent::Day);
    // The theme is loaded through the in-game bar but read through the panel, which works because
    // both hold the same renderers.
    hud->LoadTheme();
    EXPECT_EQ(c->ground->sprite(), "theme_beach_day_ground");
}

TEST_F(CheatTest, TrackingTwiceMakesOneConsole) {
    CheatManager* c = Cheat();
    engine::GameObject::Create("Kernel")->AddComponent<ZorvanSdk::Kernel>();
    E().StepSeconds(2);
    Unlock(c);
    // The two clicks come with no frame between them, so the second must find the console that the
    // first has just made.
    ASSERT_TRUE(UiTest::Click("CheatManager/CheatPanel/Commands/BtnTracking"));
    ASSERT_TRUE(UiTest::Click("CheatManager/CheatPanel/Commands/BtnTracking"));
    EXPECT_EQ(E().FindObjectsOfType<ZorvanSdk::OnScreenDebugLog>(true).size(), 1u);
}

}  // namespace
