// The end popups inside the desktop game's own scenes: a won level leads through the
// win popup into the next one, and the autoplay tool plays levels in a row through it.
#include "tests/endpopups/SceneFixture.h"

#include "game/Managers/CanvasManager.h"
#include "game/Objects/Car.h"
#include "game/Objects/Guest.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"

namespace endtest {
namespace {

using game::ObjectColor;

// The scene's components write no unsubscribe lines: their listeners end with them, so
// once the scene is gone, with the win popup and its coin counter still open, no
// listener is left on the shared variables or the car and passenger events.
TEST_F(SceneTest, NoListenerOutlivesTheScene) {
    // A second level is supplied because a win moves the current level on to 2.
    WinnableLevel(1, {ObjectColor::Green});
    WinnableLevel(2, {ObjectColor::Red});
    options.level = 1;
    Open();
    ASSERT_TRUE(StepUntil([&] { return BoardTakesTaps(); }, 10));
    ASSERT_TRUE(TapACar());
    ASSERT_TRUE(StepUntil([&] { return Top<game::PopupWin>() != nullptr; }, 30));
    // Shows that the scene really had listeners. Without these two checks, the zeros expected
    // after the teardown could also come from a scene that never listened.
    ASSERT_GT(vars.gameState.Changed().Count(), 0u);
    ASSERT_GT(vars.coin.Changed().Count(), 0u);

    // Ends the engine, and the scene with it, while the win popup is still open. The shared
    // variables and the static events live on, so their listener counts can still be read.
    engine_.reset();
    // The counts are taken once, after the teardown. Each has a name, so a failure says which
    // variable or event kept a listener.
    const std::vector<std::pair<const char*, size_t>> left = {
        {"gameState", vars.gameState.Changed().Count()},
        {"isPauseGame", vars.isPauseGame.Changed().Count()},
        {"isBlockInteract", vars.isBlockInteract.Changed().Count()},
        {"isGameOver", vars.isGameOver.Changed().Count()},
        {"isSelectingVipCar", vars.isSelectingVipCar.Changed().Count()},
        {"isUsingMagnet", vars.isUsingMagnet.Changed().Count()},
        {"isNavBooster", vars.isNavBooster.Changed().Count()},
        {"isNoAds", vars.isNoAds.Changed().Count()},
        {"currentLevel", vars.currentLevel.Changed().Count()},
        {"coin", vars.coin.Changed().Count()},
        {"musicVolume", vars.musicVolume.Changed().Count()},
        {"soundVolume", vars.soundVolume.Changed().Count()},
        {"OnStartLevel", vars.OnStartLevel.Count()},
        {"OnStartMoveCar", vars.OnStartMoveCar.Count()},
        {"OnShowNotiAlert", vars.OnShowNotiAlert.Count()},
        {"OnUpdateCoinText", vars.OnUpdateCoinText.Count()},
        {"Car::OnMoveToParkingSpace", game::Car::OnMoveToParkingSpace.Count()},
        {"Car::OnParking", game::Car::OnParking.Count()},
        {"Car::OnMoveAway", game::Car::OnMoveAway.Count()},
        {"Guest::OnReadyToEnterCar", game::Guest::OnReadyToEnterCar.Count()},
    };
    for (const auto& [name, count] : left) EXPECT_EQ(count, 0u) << name;
}

TEST_F(SceneTest, WinFromTheLastCarToTheNextLevelsStart) {
    WinnableLevel(1, {ObjectColor::Green});
    WinnableLevel(2, {ObjectColor::Red, ObjectColor::Blue});
    options.level = 1;
    Open();
    // Read after the scene has opened, so the later checks compare with the balance that play
    // really began with.
    const int coins = vars.coin.Value();
    int starts = 0;
    // Listening begins after Open, so the number stands for level starts that follow the win.
    engine::Subscription counting = vars.OnStartLevel.Listen([&] { ++starts; });

    ASSERT_TRUE(StepUntil([&] { return BoardTakesTaps(); }, 10));
    ASSERT_TRUE(TapACar());
    ASSERT_TRUE(StepUntil([&] { return Top<game::PopupWin>() != nullptr; }, 30)) << "the last car left";
    game::PopupWin* win = Top<game::PopupWin>();
    // The level number and the coins change as soon as the level is won, before the player presses
    // anything. Only the counter on screen holds the old amount.
    EXPECT_EQ(vars.currentLevel.Value(), 2);
    EXPECT_EQ(vars.coin.Value(), coins + game::GameDefine::COIN_WIN);
    ASSERT_NE(Counter(), nullptr);
    EXPECT_EQ(Counter()->shown(), coins) << "held for the fly-out";

    E().StepSeconds(0.4);  // the entrance
    const engine::Vec2 backdrop = win->blackMask->rectTransform()->size();
    const engine::Vec2 canvas = game::CanvasManager::Instance()->CanvasPopup()->rectTransform()->size();
    // Rules out a backdrop and a canvas that are both zero in size, which would pass the two
    // equality checks below.
    EXPECT_GT(backdrop.x, 0);
    EXPECT_FLOAT_EQ(backdrop.x, canvas.x) << "the backdrop covers the window";
    EXPECT_FLOAT_EQ(backdrop.y, canvas.y);
    ASSERT_TRUE(engine::ui::UiTest::Click(game::Autoplay::kNextButton));
    // The condition doubles as a check on each step: as long as no coin has landed, the counter
    // must show the old amount. It ends the wait at the first landing.
    ASSERT_TRUE(StepUntil(
        [&] {
            if (win->coinsLanded() == 0) EXPECT_EQ(Counter()->shown(), coins) << "held until the first coin lands";
            return win->coinsLanded() > 0;
        },
        2))
        << "the first coin lands";
    E().StepSeconds(0.5);  // then it counts up
    EXPECT_EQ(Counter()->shown(), coins + game::GameDefine::COIN_WIN);

    ASSERT_TRUE(StepUntil([&] { return starts == 1; }, 3)) << "the next level starts";
    // Still 2, as the win already moved the level on. Starting the next level must not add one
    // more.
    EXPECT_EQ(vars.currentLevel.Value(), 2);
    // Level 2 was built from two colours, Red and Blue, and level 1 from one, so two cars mean
    // that the new board is loaded.
    EXPECT_EQ(game::ParkingLotManager::Instance()->carsInGame.size(), 2u) << "the board of level 2";
    EXPECT_FALSE(Stack()->InStack(win));
    EXPECT_FALSE(vars.isGameOver.Value());
    // Extra time for a late second start or a second payout to show up before the final checks.
    E().StepSeconds(3);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(vars.coin.Value(), coins + game::GameDefine::COIN_WIN) << "the win paid once";
    EXPECT_EQ(Counter()->shown(), coins + game::GameDefine::COIN_WIN);
}

TEST_F(SceneTest, NextPressedAsSoonAsTheWinShowsLeadsIntoAPlayableLevel) {
    // Shipped level 3 played by the simple rule: the level is won while two more full
    // cars are still on their way out, the last of them well after the win popup shows.
    CopyShippedLevel(3, 1);
    WinnableLevel(2, {ObjectColor::Red, ObjectColor::Blue});
    options.level = 1;
    Open();
    const int coins = vars.coin.Value();
    int starts = 0;
    engine::Subscription counting = vars.OnStartLevel.Listen([&] { ++starts; });
    game::GameplayManager* gm = game::GameplayManager::Instance();
    ASSERT_NE(gm, nullptr);
    // The popup is looked for before a tap is made, so no tap is sent once the win shows. Until
    // then each step tries a tap by the rule.
    ASSERT_TRUE(StepUntil(
        [&] {
            if (Top<game::PopupWin>()) return true;
            TapAsTheRuleSays();
            return false;
        },
        60))
        << "the level is won";
    // Pressed the moment the button can be reached, as an impatient player does.
    ASSERT_TRUE(StepUntil([&] { return engine::ui::UiTest::Click(game::Autoplay::kNextButton); }, 2));
    ASSERT_TRUE(StepUntil([&] { return starts == 1; }, 3)) << "the next level starts";

    // Long past every car of level 1 leaving the lot.
    E().StepSeconds(5);
    // Cars of the old level that leave late must not count as a win on the new board. That would
    // show as a popup, a set isShowWin, a level above 2 or a second payout.
    EXPECT_EQ(Top<game::PopupWin>(), nullptr) << "no win popup over the new board";
    EXPECT_FALSE(gm->isShowWin);
    EXPECT_EQ(vars.currentLevel.Value(), 2);
    EXPECT_EQ(vars.coin.Value(), coins + game::GameDefine::COIN_WIN);
    // Play must be back at normal speed, with nothing of the popup's hold on time left over.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(StepUntil([&] { return BoardTakesTaps(); }, 5)) << "the new board takes taps";
    EXPECT_TRUE(TapACar());
    EXPECT_EQ(starts, 1);
}

TEST_F(SceneTest, AutoplayPlaysTheCountInARowAndStopsAtTheFirstLoss) {
    struct Case {
        const char* name;
        std::vector<bool> winnable;  // levels 1, 2, 3
        int count;
        game::Autoplay::Result result;
        int won, lines, levelAfter;
    };
    // A loss prints a line but doesn't move the level on. In the second case level 1 is won and
    // level 2 lost, which gives 1 win, 2 lines and level 2 at the end, and level 3 is not played.
    const Case cases[] = {
        {"three wins", {true, true, true}, 3, game::Autoplay::Result::Won, 3, 3, 4},
        {"loss on the second", {true, false, true}, 3, game::Autoplay::Result::Lost, 1, 2, 2},
        {"one level only", {true, true, true}, 1, game::Autoplay::Result::Won, 1, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh game, as the one before leaves its level number, coins and quit
        // request behind.
        Restart();
        for (size_t i = 0; i < c.winnable.size(); ++i) {
            // The vector counts from 0 and the levels from 1, so winnable[1] describes level 2.
            const int n = static_cast<int>(i) + 1;
            if (c.winnable[i])
                WinnableLevel(n, {ObjectColor::Green, ObjectColor::Yellow});
            else
                LostLevel(n);
        }
        // Clears what the last case set before filling in this one, so no option carries over.
        options = {};
        options.level = 1;
        options.autoplay = true;
        options.count = c.count;
        Open();
        game::Autoplay* autoplay = game::CurrentAutoplay();
        ASSERT_NE(autoplay, nullptr);
        ASSERT_TRUE(StepUntil([&] { return autoplay->result() != game::Autoplay::Result::Running; }, 200, 0.05))
            << autoplay->Summary();
        EXPECT_EQ(autoplay->result(), c.result) << autoplay->Summary();
        EXPECT_EQ(autoplay->levelsWon(), c.won);
        EXPECT_EQ(autoplay->linesPrinted(), c.lines);
        EXPECT_EQ(vars.currentLevel.Value(), c.levelAfter);
        // The tool asks to quit after a loss as well as after the full count.
        EXPECT_TRUE(E().quitRequested());
    }
}


TEST_F(SceneTest, ALossOffersOneMoreBayThenTheReplay) {
    struct Case {
        const char* name;
        int coins;
        const char* press;  // on the offer
        bool replayed;
    };
    // The two balances tell the outcomes apart: 5000 must stay untouched after closing and
    // replaying, while 3000 is just the price of a bay and must end at 0.
    const Case cases[] = {
        {"closed, then replayed", 5000, "PopupOutOfSpace/Panel/BtnClose", true},
        {"bay bought with coins", 3000, "PopupOutOfSpace/Panel/BtnBuy", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        LostLevel(1);
        options = {};
        options.level = 1;
        Open();
        // Set after Open, so the balance in the case is the one in force when the offer appears.
        vars.coin = c.coins;
        int starts = 0;
        engine::Subscription counting = vars.OnStartLevel.Listen([&] { ++starts; });
        game::ParkingLotManager* board = game::ParkingLotManager::Instance();
        // A tap makes sense when input isn't blocked and the autoplay rule finds a car to pick.
        // Otherwise the loop below waits.
        auto tappable = [&] { return !vars.isBlockInteract.Value() && game::Autoplay::PickCar(*board, nullptr); };
        // Taps cars until the level is lost. The wait may end because the game is over and not
        // because a car is free, so the flag is tested again before the tap.
        while (!vars.isGameOver.Value()) {
            ASSERT_TRUE(StepUntil([&] { return vars.isGameOver.Value() || tappable(); }, 20));
            if (!vars.isGameOver.Value()) {
                ASSERT_TRUE(TapACar());
            }
        }
        ASSERT_TRUE(StepUntil([&] { return Top<game::PopupOutOfSpace>() != nullptr; }, 3)) << "a bay is still locked";
        // IsLock gives a bool, and its negation adds 1 for each unlocked bay. The bought bay is
        // later checked against this number.
        int open = 0;
        for (game::ParkingSpace* b : board->parkingSpaces) open += !b->IsLock();
        E().StepSeconds(0.4);
        ASSERT_TRUE(engine::ui::UiTest::Click(c.press));
        if (c.replayed) {
            ASSERT_NE(Top<game::PopupLose>(), nullptr);
            E().StepSeconds(0.4);
            ASSERT_TRUE(engine::ui::UiTest::Click("PopupLose/Panel/BtnReplay"));
            // Checked right after the click, with no step between, so the restart must happen
            // within the press itself.
            EXPECT_EQ(starts, 1) << "the level starts again";
            EXPECT_EQ(vars.coin.Value(), c.coins);
            EXPECT_EQ(board->carsInParking.size(), 0u) << "a fresh board";
        } else {
            // A bought bay continues the same level, so no start may be counted.
            EXPECT_EQ(starts, 0);
            EXPECT_EQ(vars.coin.Value(), 0);
            int now = 0;
            for (game::ParkingSpace* b : board->parkingSpaces) now += !b->IsLock();
            EXPECT_EQ(now, open + 1);
        }
        // The replayed level opens with its level-start popup.
        ASSERT_TRUE(StepUntil([&] { return Stack()->Stack().empty(); }, 6));
        EXPECT_FALSE(vars.isGameOver.Value()) << "play goes on";
        EXPECT_FALSE(vars.isPauseGame.Value());
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(vars.currentLevel.Value(), 1);
    }
}

}  // namespace
}  // namespace endtest
