// The level driver: the level-start popup, the clocks and the idle hint, taps on bays,
// and the guarded ends of a level.
#include "PlayFixture.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/services/RemoteConfigClient.h"
#include "sdk/Services/SharedRemoteConfigController.h"

namespace play_test {
namespace {

using game::GameplayManager;
using game::PopupConfig;
constexpr ObjectColor R = ObjectColor::Red;
constexpr ObjectColor B = ObjectColor::Blue;

// Each test fills its levels before Build, because Build writes them out as files; popups are
// registered before the start that pushes them. Start then enters the level without stepping a
// frame, so whatever a test checks right after it must have happened inside that call.
class DriverTest : public PlayFixture {
protected:
    // The level goes in as a remote config default and the fetch is marked as failed, so the tests
    // need no fetched value.
    void SetGoHome(int64_t level) {
        services::RemoteConfig::Client().SetDefaults({{"level_go_home", level}});
        ZorvanSdk::SharedRemoteConfigController::FetchStatus = ZorvanSdk::ConfigFetchStatus::FetchedFail;
    }
    // One clear red car and a red passenger: a level that is not over at once.
    void SmallLevel(int level = 1) {
        AddCar(Direction::Top, {0, 0}, R, CarSize::Small4Slots, level);
        AddGuests(R, 4, level);
    }
};

TEST_F(DriverTest, LevelStartPopupFollowsTheDifficulty) {
    struct Row {
        game::Difficulty diff;
        const char* expected;
        int levelDiff, guestCount;
    };
    // The -1 entries are what RecordingScreen leaves when the popup's data has no such key, so
    // each row also checks that the other popup's value is absent. The 7 is the sum over both
    // colours, 3 red and 4 blue.
    const Row rows[] = {{game::Difficulty::Normal, "PopupLevelTarget", -1, 7},
                        {game::Difficulty::Hard, "PopupHardLevel", 1, -1},
                        {game::Difficulty::SuperHard, "PopupHardLevel", 2, -1}};
    for (int i = 0; i < 3; ++i) {
        Level(i + 1).eDifficulty = rows[i].diff;
        AddCar(Direction::Top, {0, 0}, R, CarSize::Small4Slots, i + 1);
        AddGuests(R, 3, i + 1);
        AddGuests(B, 4, i + 1);
    }
    // Both popups are registered for every row, so a wrong choice is recorded by name instead of
    // going unseen.
    ProvideScreens({&PopupConfig::PopupLevelTarget, &PopupConfig::PopupHardLevel});
    Build();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[i].expected);
        pushes.clear();
        // Closes the popup of the previous row. With the cleared record, the count of one below
        // belongs to this start alone.
        popups->QueuePopAll();
        Start(i + 1);
        ASSERT_EQ(pushes.size(), 1u);
        EXPECT_EQ(pushes[0].name, rows[i].expected);
        EXPECT_EQ(pushes[0].levelDiff, rows[i].levelDiff);
        EXPECT_EQ(pushes[0].guestCount, rows[i].guestCount);
    }
}

TEST_F(DriverTest, FirstStartBelowTheHomeLevelWaitsHalfASecondLaterStartsDoNot) {
    SetGoHome(5);
    // Asking for level 3 grows the list to three, so Build writes files for levels 1 and 2 too,
    // with default contents.
    SmallLevel(3);
    ProvideScreens({&PopupConfig::PopupLevelTarget});
    Build();
    Start(3);
    EXPECT_TRUE(pushes.empty());
    engine::Time::SetTimeScale(0);  // the delay is real time
    // The two steps bracket the half second: nothing at 0.45, the popup by 0.55.
    E().StepSeconds(0.45);
    EXPECT_TRUE(pushes.empty());
    E().StepSeconds(0.1);
    ASSERT_EQ(pushes.size(), 1u);

    popups->QueuePopAll();
    // No frame is stepped between this and the check, so a second start that still waited would
    // leave the count at 1.
    gameplay->Replay();
    EXPECT_EQ(pushes.size(), 2u);  // at once
}

TEST_F(DriverTest, ALevelPopupPausesTheLevelClockAndTheWalkIn) {
    SmallLevel();
    ProvideScreens({&PopupConfig::PopupLevelTarget});
    Build();
    Start();
    EXPECT_TRUE(vars.isPauseGame.Value());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    // Two seconds would normally see the walk-in done. Input is still blocked afterwards because
    // the walk-in stands still with the time scale at 0.
    E().StepSeconds(2);
    EXPECT_TRUE(vars.isBlockInteract.Value());
    EXPECT_FLOAT_EQ(vars.timePlay.Value(), 0.0f);
    popups->QueuePopAll();  // the popup closes: play goes on
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    E().StepSeconds(1);
    EXPECT_FALSE(vars.isBlockInteract.Value());
    // The whole second counts although the walk-in took part of it: the level clock runs from the
    // popup's closing, not from the end of the walk-in.
    EXPECT_NEAR(vars.timePlay.Value(), 1.0f, 0.02f);
}

TEST_F(DriverTest, IdleHintAfterFiveSecondsWithoutAFittingCarFifteenWithOne) {
    struct Row {
        const char* name;
        ObjectColor carColor;
        int guests;
        double hintAt;
    };
    // The passengers are red in every row and only the car's colour or the passenger count
    // changes. A red car gives the long wait; a blue car, or an empty queue, gives the short one.
    const Row rows[] = {{"front colour can go", R, 4, 15.0}, {"no car of the front colour", B, 4, 5.0},
                        {"nobody waits", R, 0, 5.0}};
    for (int i = 0; i < 3; ++i) {
        AddCar(Direction::Top, {0, 0}, rows[i].carColor, CarSize::Small4Slots, i + 1);
        // A count of zero adds no queue entry at all, so that level has an empty passenger list.
        if (rows[i].guests) AddGuests(R, rows[i].guests, i + 1);
    }
    Build();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[i].name);
        StartAndWalkIn(i + 1);  // the idle clock runs from the end of the walk-in
        // Part of the 2.5 seconds in StartAndWalkIn may already be on the idle clock, so it is
        // subtracted. With 1.0 on the clock and a hint due at 15, the first step is 13.9 and ends
        // at 14.9; the next ends at 15.1.
        const double idleSoFar = gameplay->navTime;
        E().StepSeconds(rows[i].hintAt - idleSoFar - 0.1);
        // The previous row ended with the hint on, so this also needs the new start to have
        // switched it off.
        EXPECT_FALSE(vars.isNavBooster.Value());
        E().StepSeconds(0.2);
        EXPECT_TRUE(vars.isNavBooster.Value());
    }
}

TEST_F(DriverTest, PauseStopsTheGameClockOnlyWhileTheLevelIsNotOver) {
    SmallLevel();
    Build();
    StartAndWalkIn();
    vars.isPauseGame = true;
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    // Resuming first brings the scale back to 1 and makes the next pause a real change from false
    // to true.
    vars.isPauseGame = false;
    vars.isGameOver = true;
    vars.isPauseGame = true;
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(DriverTest, ALevelStartDisarmsTheBoosters) {
    SmallLevel();
    Build();
    StartAndWalkIn();
    vars.isUsingMagnet = true;
    vars.isSelectingVipCar = true;
    vars.useBoosterCount = 3;
    gameplay->Replay();
    EXPECT_FALSE(vars.isUsingMagnet.Value());
    EXPECT_FALSE(vars.isSelectingVipCar.Value());
    EXPECT_EQ(vars.useBoosterCount.Value(), 0);
}

TEST_F(DriverTest, WinCountsOnceAddsTheCoinsAndMovesTheSavedLevelOn) {
    SmallLevel(1);
    SmallLevel(2);
    Build();
    StartAndWalkIn();
    // Read after the start, so the expected total does not depend on the opening balance.
    const int coins = vars.coin.Value();
    int wins = 0, losses = 0, shown = 0;
    gameplay->OnWin.Subscribe([&] { ++wins; });
    gameplay->OnLose.Subscribe([&] { ++losses; });
    gameplay->OnShowWin.Subscribe([&] { ++shown; });
    vars.isUsingMagnet = true;
    gameplay->Win();
    // The first result stands: a second Win must not pay again or skip a level, and a late Lose
    // must not be reported. ShowWin has its own once-only rule, checked by the two calls below.
    gameplay->Win();
    gameplay->Lose();
    gameplay->ShowWin();
    gameplay->ShowWin();
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(losses, 0);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(vars.isUsingMagnet.Value());
    EXPECT_EQ(vars.coin.Value(), coins + game::GameDefine::COIN_WIN);
    EXPECT_EQ(vars.currentLevel.Value(), 2);
    EXPECT_EQ(data->playerData.preLevel, 1);
    // Written through: a new process reads level 2 and the coins.
    const auto saved = game::PlayerData::FromJson(engine::PlayerPrefs::GetString("PlayerData"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->saveLevelData.currentLevel, 2);
    EXPECT_EQ(saved->coins, coins + game::GameDefine::COIN_WIN);
}

TEST_F(DriverTest, LoseShowsTheNoticeThenTheOutOfSpaceOfferInRealTime) {
    SmallLevel();
    ProvideScreens({&PopupConfig::PopupLose, &PopupConfig::PopupOutOfSpace});
    Build();
    StartAndWalkIn();
    std::vector<std::pair<std::string, double>> notices;
    vars.OnShowNotiAlert.Subscribe([&](const std::string& t) { notices.push_back({t, engine::Time::unscaledTime()}); });
    int losses = 0;
    gameplay->OnLose.Subscribe([&] { ++losses; });
    const double t0 = engine::Time::unscaledTime();
    vars.isUsingMagnet = true;
    gameplay->Lose();
    gameplay->Lose();
    gameplay->Win();
    EXPECT_EQ(losses, 1);
    EXPECT_FALSE(vars.isUsingMagnet.Value());
    EXPECT_TRUE(vars.isBlockInteract.Value());
    engine::Time::SetTimeScale(0);
    // Long enough for both delays, the notice at 0.2 and the popup at 1.5. The scale is 0, so a
    // delay on game time would never end.
    E().StepSeconds(1.6);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].first, "There's no spaces left");
    EXPECT_NEAR(notices[0].second - t0, 0.2, 0.02);
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].name, "PopupOutOfSpace");  // a bay is still locked
    EXPECT_NEAR(pushes[0].at - t0, 1.5, 0.02);
    EXPECT_FALSE(vars.isBlockInteract.Value());
}

TEST_F(DriverTest, LoseWithEveryBayOpenShowsTheLosePopup) {
    SmallLevel();
    ProvideScreens({&PopupConfig::PopupLose, &PopupConfig::PopupOutOfSpace});
    Build();
    StartAndWalkIn();
    // Only the ordinary bays are opened; the VIP bay is left as it stands.
    for (game::ParkingSpace* bay : board->parkingSpaces)
        if (bay != board->vipParkingSpace) bay->Unlock();
    gameplay->Lose();
    E().StepSeconds(1.6);
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].name, "PopupLose");
}

TEST_F(DriverTest, ReviveReopensTheLevelAndSortsForTheParkedCars) {
    SmallLevel();
    Build();
    StartAndWalkIn();
    gameplay->Lose();
    vars.isNavBooster = true;
    gameplay->Revive();
    EXPECT_FALSE(vars.isGameOver.Value());
    EXPECT_FALSE(vars.isNavBooster.Value());
    EXPECT_EQ(gameplay->numContinue, 1);
    int wins = 0;
    gameplay->OnWin.Subscribe([&] { ++wins; });
    gameplay->Win();  // the level can end again
    EXPECT_EQ(wins, 1);
}

TEST_F(DriverTest, ReviveNeedsTheNewBayFirstOrItsSortEndsTheLevelAgain) {
    // Five blue cars at x = -3, -1.5, 0, 1.5 and 3, with a single red passenger whom none of them
    // can take.
    for (int i = 0; i < 5; ++i) AddCar(Direction::Top, {-3.0f + 1.5f * i, -1}, B);
    AddGuests(R, 1);
    Build();
    int losses = 0;
    // A listener that leaves and joins while the chain runs inside the level's end.
    engine::SubscriptionId self = 0;
    self = vars.isGameOver.Subscribe([&](const bool&) {
        vars.isGameOver.Unsubscribe(self);
        self = vars.isGameOver.Subscribe([](const bool&) {});
    });
    gameplay->OnLose.Subscribe([&] { ++losses; });
    StartAndWalkIn();
    // A copy, so the loop holds even if parking a car changes the board's own list.
    const std::vector<game::Car*> cars = board->carsInGame;
    for (game::Car* car : cars) Park(car);  // the fifth parks: nothing fits the red passenger
    EXPECT_EQ(losses, 1);

    gameplay->Revive();  // no bay opened: sort, boarding test, lose test, Lose, in one call
    EXPECT_EQ(losses, 2);
    EXPECT_TRUE(vars.isGameOver.Value());

    // With one more bay free, the same sort and lose test no longer end the level, so the loss
    // count stays at 2.
    board->UnlockNextSpace(game::EarnBy::Coin);
    gameplay->Revive();
    EXPECT_EQ(losses, 2);
    EXPECT_FALSE(vars.isGameOver.Value());
}

TEST_F(DriverTest, ABayTapOffersAVideoUnlessAVipCarIsBeingChosen) {
    SmallLevel();
    Build();
    StartAndWalkIn();
    game::ParkingSpace* locked = nullptr;
    // There is no break, so the last locked bay that is not the VIP one is used.
    for (game::ParkingSpace* bay : board->parkingSpaces)
        if (bay->IsLock() && bay != board->vipParkingSpace) locked = bay;
    ASSERT_NE(locked, nullptr);
    const Vec3 at = locked->transform().position();
    {
        // Each tap has its own capture, so a message from one cannot satisfy the check of the
        // other.
        engine::LogCapture log;
        vars.isSelectingVipCar = true;
        gameplay->TapAt({at.x, at.y});
        EXPECT_FALSE(log.Has("no rewarded video"));
    }
    {
        engine::LogCapture log;
        vars.isSelectingVipCar = false;
        gameplay->TapAt({at.x, at.y});
        // With no video to play, the log line is how the test sees that the offer was made.
        EXPECT_TRUE(log.Has("no rewarded video for add_parking_lot"));
        EXPECT_TRUE(locked->IsLock());  // no video, no bay
    }
}

TEST_F(DriverTest, ATapThroughTheCameraSendsTheCarOffAlsoUnderTheBoostersDimMask) {
    SmallLevel();
    AddCar(Direction::Top, {3, 0}, B);
    Build();
    StartAndWalkIn();
    game::Car* car = CarNo(0);
    // The click is given in screen coordinates, so the camera's conversion back to the board is
    // tested too, unlike with TapAt.
    engine::Input::InjectClick(objs.camera->WorldToScreen(car->transform().position()));
    E().StepFrames(3);
    EXPECT_TRUE(car->IsMoving());
    EXPECT_LT(gameplay->navTime, 0.05f);  // the tap restarted the idle clock

    // While a booster is aimed a dimming mask covers the screen; the board still answers.
    engine::Input::SetPointerOverUIQuery([] { return true; });
    game::Car* other = CarNo(1);
    engine::Input::InjectClick(objs.camera->WorldToScreen(other->transform().position()));
    E().StepFrames(3);
    // The query is set on engine::Input rather than on this scene, so it is taken off again here.
    engine::Input::SetPointerOverUIQuery(nullptr);
    EXPECT_TRUE(other->IsMoving());
}

}  // namespace
}  // namespace play_test
