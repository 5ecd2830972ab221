/*
 * Checks how the bays open, lock, fill and warn, and how the rest of the board answers to that.
 * Some tests tap real cars and let them drive, others set the status of a bay directly, and both
 * then read the statuses, the blinking and the banner. StartLevel gives the bays their opening
 * state, so statuses are set by hand only after it, while changes to the level or to the bay list
 * come before it.
 */
#include "tests/board/BoardFixture.h"

#include <algorithm>

#include "game/Popups/WarningSpace.h"
#include "platform/engine/Sprite.h"

namespace boardtest {
namespace {

using game::Car;
using game::ParkingSpace;
using game::ParkingSpaceStatus;

class Bays : public BoardFixture {
protected:
    // Five cars side by side, each with a clear way up.
    void FiveClearCars() {
        for (float x : {-3.0f, -1.5f, 0.0f, 1.5f, 3.0f}) AddCar(Direction::Top, {x, 0});
        StartLevel();
    }
    // The indices of the blinking bays in rising order, so a test can compare them with a literal
    // list. Comparing the whole list also shows a bay that blinks when it should not.
    std::vector<int> Warning() const {
        std::vector<int> out;
        for (size_t i = 0; i < board->parkingSpaces.size(); ++i)
            if (board->parkingSpaces[i]->isWarning) out.push_back(static_cast<int>(i));
        return out;
    }
};

TEST_F(Bays, SetupOpensTheFirstFiveOrdinaryBaysAndLocksTheRest) {
    StartLevel();
    ASSERT_EQ(board->parkingSpaces.size(), 8u);  // seven ordinary bays, the VIP bay listed last
    EXPECT_EQ(board->parkingSpaces.back(), objs.vipBay);
    for (size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        ParkingSpace* bay = Bay(i);
        const bool open = i < 5;
        EXPECT_EQ(bay->CurrentStatus(), open ? ParkingSpaceStatus::Empty : ParkingSpaceStatus::Lock);
        EXPECT_EQ(bay->parkingOpen->activeSelf(), open);
        EXPECT_EQ(bay->parkingLock->activeSelf(), !open);
        EXPECT_EQ(bay->lockedTouch->enabled(), !open);  // only a locked bay can be bought
    }
    EXPECT_EQ(objs.vipBay->CurrentStatus(), ParkingSpaceStatus::Lock);
    EXPECT_TRUE(objs.vipBay->parkingVip->activeSelf());
    // Two ordinary bays are still locked, so there is more space to be had.
    EXPECT_FALSE(board->IsMaxSpace());
}

TEST_F(Bays, AVipBayAmongTheFirstFiveLeavesFourOpen) {
    auto& list = board->parkingSpaces;
    // Moves the VIP bay from the end to index 2. It then uses up one of the first five places
    // without being opened, and no sixth bay opens to make up for it: 5 - 1 = 4.
    list.erase(std::remove(list.begin(), list.end(), objs.vipBay), list.end());
    list.insert(list.begin() + 2, objs.vipBay);
    StartLevel();
    EXPECT_EQ(board->GetEmptySpaceLeft(), 4);
    EXPECT_EQ(objs.vipBay->CurrentStatus(), ParkingSpaceStatus::Lock);
}

TEST_F(Bays, CarsStandAtTheirPlaceWithDepthEqualToYWhateverTheScale) {
    const struct {
        float scaleFactor;
        float containerScale;
    } cases[] = {{0, 1}, {-2, 1}, {0.8f, 0.8f}, {1.2f, 1.2f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scaleFactor);
        level = std::make_shared<game::LevelData>();
        level->scaleFactor = c.scaleFactor;
        AddCar(Direction::Top, {2, -3});
        StartLevel();
        EXPECT_EQ(board->carContainer->localScale(), (Vec3{c.containerScale, c.containerScale, c.containerScale}));
        EXPECT_TRUE(Near(CarNo(0)->transform().position(), {2, -3, -3}));
        EXPECT_TRUE(Near(CarNo(0)->initPos, {2, -3, -3}));
        EXPECT_EQ(CarNo(0)->transform().localScale().y, 1.0f);
    }
}

TEST_F(Bays, TheLastFreeBayBlinksAndTheBannerShowsOnce) {
    FiveClearCars();
    // A tap reserves a bay at once, before the car has driven there, so no time has to pass for
    // the count to fall from 5 to 2.
    for (int i = 0; i < 3; ++i) CarNo(i)->OnClick();
    EXPECT_EQ(board->GetEmptySpaceLeft(), 2);
    EXPECT_TRUE(Warning().empty());
    EXPECT_FALSE(objs.warning->isShowing);

    CarNo(3)->OnClick();
    // The four tapped cars hold bays 0 to 3, which leaves bay 4.
    EXPECT_EQ(Warning(), (std::vector<int>{4}));
    EXPECT_TRUE(objs.warning->isShowing);
    EXPECT_TRUE(objs.warning->gameObject()->activeSelf());
    engine.StepSeconds(0.25);
    const engine::Color mid = Bay(4)->display->color;
    // Green falls while red stays at 1, so the colour is somewhere between white and red.
    EXPECT_LT(mid.g, 1.0f);  // tinting towards red
    EXPECT_EQ(mid.r, 1.0f);

    CarNo(4)->OnClick();
    EXPECT_TRUE(Warning().empty());
    EXPECT_EQ(Bay(4)->display->color, engine::Color::White());  // the blink's end turns it white
}

TEST_F(Bays, WithOneFreeBayOnlyThatOneBlinks) {
    StartLevel();
    // Only the five open bays are set; the locked ones do not count as free.
    for (int i = 0; i < 5; ++i) Bay(i)->ChangeSpaceStatus(i == 2 ? ParkingSpaceStatus::Empty : ParkingSpaceStatus::Busy);
    board->Warning();
    EXPECT_EQ(Warning(), (std::vector<int>{2}));
    // Bay 2 is taken, bay 3 frees: the warning moves instead of spreading.
    Bay(2)->ChangeSpaceStatus(ParkingSpaceStatus::Busy);
    Bay(3)->ChangeSpaceStatus(ParkingSpaceStatus::Empty);
    board->Warning();
    EXPECT_EQ(Warning(), (std::vector<int>{3}));
}

TEST_F(Bays, ALeavingCarRewarnsWithoutTheBanner) {
    AddCar(Direction::Top, {0, 0});
    AddCar(Direction::Top, {3, 0});
    StartLevel();
    for (int i = 1; i < 5; ++i) Bay(i)->ChangeSpaceStatus(ParkingSpaceStatus::Busy);
    Bay(0)->Warning();
    // Raised by hand, so the board reacts as if the car had left, without any driving.
    Car::OnMoveAway.Raise(CarNo(1));  // bay 3 still busy, bay 0 the only free one
    EXPECT_EQ(Warning(), (std::vector<int>{0}));
    EXPECT_FALSE(objs.warning->isShowing);
    // With bays 0 and 1 both free there is no last bay any more, and the blinking has to stop.
    Bay(1)->ChangeSpaceStatus(ParkingSpaceStatus::Empty);
    Car::OnMoveAway.Raise(CarNo(1));
    EXPECT_TRUE(Warning().empty());
    EXPECT_EQ(wins, 0);
}

TEST_F(Bays, TheBannerShowsOnceAndHidesInRealTime) {
    StartLevel();
    game::WarningSpace* w = objs.warning;
    // With the time scale at 0 only real time can move the banner.
    engine::Time::SetTimeScale(0);
    w->Show();
    // A second Show while the banner is up must not start it over or add to its time.
    w->Show();
    EXPECT_TRUE(w->isShowing);
    engine.StepSeconds(0.2);
    EXPECT_TRUE(w->isShowing);
    // In, hold and out take 0.35 + 0.3 + 0.35 = 1.0 s, and 1.2 s have now passed since the first
    // Show.
    engine.StepSeconds(1.0);  // 0.35 in, 0.3 held, 0.35 out
    EXPECT_FALSE(w->isShowing);
    EXPECT_FALSE(w->gameObject()->activeSelf());
    engine::Time::SetTimeScale(1);
}

TEST_F(Bays, FullSpaceWaitsForCarsStillDrivingToTheirBays) {
    AddCar(Direction::Top, {0, 0});
    StartLevel();
    // Locking bays 1 to 4 leaves bay 0 as the only open one, so a single car can fill the lot.
    for (int i = 1; i < 5; ++i) Bay(i)->ChangeSpaceStatus(ParkingSpaceStatus::Lock);
    Car* car = CarNo(0);
    car->OnClick();
    EXPECT_EQ(board->GetEmptySpaceLeft(), 0);
    EXPECT_FALSE(board->IsFullSpace());  // reserved, not parked
    // The only car is already on its way and can't be tapped again.
    EXPECT_FALSE(board->HasPossibleClickCar());
    for (int i = 0; i < 600 && !board->IsParked(car); ++i) engine.StepFrames(1);
    EXPECT_TRUE(board->IsFullSpace());
    // The car is parked but nobody has boarded it. A full lot and a full car are separate
    // questions.
    EXPECT_FALSE(board->HasCarFull());
}

TEST_F(Bays, RevivesOpenTheLockedOrdinaryBaysInOrderThenNothing) {
    StartLevel();
    board->UnlockNextSpace(game::EarnBy::Coin);
    EXPECT_EQ(Bay(5)->CurrentStatus(), ParkingSpaceStatus::Empty);
    // The new bay is flagged as soon as it opens, although five others are free.
    EXPECT_TRUE(Bay(5)->isWarning);
    EXPECT_FALSE(board->IsMaxSpace());
    board->UnlockNextSpace(game::EarnBy::Ads);
    EXPECT_EQ(Bay(6)->CurrentStatus(), ParkingSpaceStatus::Empty);
    EXPECT_TRUE(board->IsMaxSpace());
    // No locked ordinary bay is left, so the call changes nothing and the VIP bay is not opened in
    // its place. The free bays stay at 5 + 2 = 7.
    board->UnlockNextSpace(game::EarnBy::Iap);
    EXPECT_EQ(objs.vipBay->CurrentStatus(), ParkingSpaceStatus::Lock);
    EXPECT_EQ(board->GetEmptySpaceLeft(), 7);
}

TEST_F(Bays, BoostersLiftTheCarsThatMayBeChosen) {
    AddCar(Direction::Top, {0, 0});
    AddCar(Direction::Top, {3, 0});
    StartLevel();
    CarNo(1)->OnClick();  // on its way: not a choice
    // Assigning the flag takes effect at once: bays and cars react without a frame being stepped.
    vars.isSelectingVipCar = true;
    EXPECT_EQ(objs.vipBay->CurrentStatus(), ParkingSpaceStatus::Empty);
    EXPECT_TRUE(objs.vipBay->sortingGroup->enabled());
    EXPECT_TRUE(CarNo(0)->sortingGroup->enabled());
    EXPECT_FALSE(CarNo(1)->sortingGroup->enabled());
    vars.isSelectingVipCar = false;
    EXPECT_FALSE(CarNo(0)->sortingGroup->enabled());
    EXPECT_FALSE(objs.vipBay->sortingGroup->enabled());
    EXPECT_EQ(objs.vipBay->CurrentStatus(), ParkingSpaceStatus::Empty);  // locked again only when its car leaves

    vars.isUsingMagnet = true;
    // The magnet lifts just one bay, the first free one in order.
    EXPECT_TRUE(Bay(1)->sortingGroup->enabled());  // bay 0 is taken
    EXPECT_FALSE(Bay(2)->sortingGroup->enabled());
    vars.isUsingMagnet = false;
    EXPECT_FALSE(Bay(1)->sortingGroup->enabled());
}

TEST_F(Bays, TheTutorialCarIsTheFirstClearStandingCarOfTheGuestsColour) {
    AddCar(Direction::Top, {0, -2}, ObjectColor::Red);  // blocked by the car ahead
    AddCar(Direction::Top, {0, 1}, ObjectColor::Green);
    AddCar(Direction::Top, {3, 0}, ObjectColor::Red);
    // GetTutCar takes an index into these groups. Group 0 is red: car 0 has the colour but the
    // green car stands in its way, so car 2 is chosen. Index 2 is past the last group and gives
    // null.
    level->guestDatas = {{ObjectColor::Red, 4}, {ObjectColor::Green, 4}};
    StartLevel();
    EXPECT_EQ(board->GetTutCar(0), CarNo(2));
    EXPECT_EQ(board->GetTutCar(1), CarNo(1));
    EXPECT_EQ(board->GetTutCar(2), nullptr);
}

TEST_F(Bays, GoingHomeClearsTheBoard) {
    AddCar(Direction::Top, {0, 0});
    AddGarage(Direction::Top, {3, -3}, {Record(Direction::Top, {}, ObjectColor::Red)});
    StartLevel();
    // Fetched before the board is cleared, since CarNo(0) gives null afterwards. The object itself
    // is still there to be asked and is merely inactive.
    Car* car = CarNo(0);
    vars.gameState = game::GameState::Home;
    EXPECT_TRUE(board->carsInGame.empty());
    EXPECT_TRUE(board->garages.empty());
    EXPECT_FALSE(car->gameObject()->activeSelf());
}

}  // namespace
}  // namespace boardtest
