/*
 * Runs cars through a simulated board and checks where they end up, which bay they hold and which
 * events they raise. A test adds cars to the level, calls StartLevel to build the board from it,
 * fetches the cars by index with CarNo and then steps the engine by frames or seconds. Car events
 * are logged in the order raised, so a test can compare a whole drive with one list. Loops over
 * cases clear the board and replace the level record before adding cars, so that CarNo(0) is again
 * the first car of the case. Two derived fixtures hold scenes where cars cross while moving or are
 * full together.
 */
#include "tests/board/BoardFixture.h"

#include <algorithm>

#include "game/Objects/Boundary.h"
#include "game/Objects/PointDirect.h"
#include "platform/engine/SpriteAnimator.h"

namespace boardtest {
namespace {

using game::Car;
using game::ParkingSpaceStatus;

class Drive : public BoardFixture {
protected:
    // Holds one "kind:name" entry for each event, in the order raised. The expected logs use the
    // plain name "Car", so they tell what happened but not to which car.
    std::vector<std::string> events;
    // The lambdas below capture the fixture, while the events are static members of Car and
    // outlive it, so the subscriptions are tied to this member.
    engine::SubscriptionOwner listeners;
    void SetUp() override {
        BoardFixture::SetUp();
        Car::OnMoveToParkingSpace.Subscribe([this](Car* c) { events.push_back("move:" + c->name()); }, &listeners);
        Car::OnParking.Subscribe([this](Car* c) { events.push_back("park:" + c->name()); }, &listeners);
        Car::OnMoveAway.Subscribe([this](Car* c) { events.push_back("away:" + c->name()); }, &listeners);
    }
    // Taps a car and lets it drive until it has parked.
    void TapAndPark(Car* car) {
        // The tap must set the car moving at once; parking is then awaited frame by frame. The
        // limit of 600 frames makes a car that gets stuck fail the assertion instead of hanging
        // the run. A failed ASSERT here leaves this helper, not the calling test.
        car->OnClick();
        ASSERT_TRUE(car->isMoving);
        for (int i = 0; i < 600 && !board->IsParked(car); ++i) engine.StepFrames(1);
        ASSERT_TRUE(board->IsParked(car));
    }
    // Booking a seat and arriving at the car are separate steps. All seats are booked first, which
    // fills the car, and the guests then arrive in booking order; the last arrival is what sends
    // the car away.
    void FillAndArrive(Car* car) {
        std::vector<game::Guest*> gs;
        for (int i = 0; i < car->Slot(); ++i) gs.push_back(Board(car));
        for (game::Guest* g : gs) car->OnGuestEnter(g);
    }
};

TEST_F(Drive, EveryRoadStripLeadsToTheBayAndTheCarKeepsItsDepth) {
    struct Start {
        const char* name;
        Direction facing;
        Vec2 at;
    };
    // Straight up and straight down are run from both halves of the board, x = -2 and x = 2. The
    // name is printed when a case fails.
    const Start starts[] = {
        {"up, left half", Direction::Top, {-2, 0}},   {"up, right half", Direction::Top, {2, 0}},
        {"left", Direction::Left, {0, -2}},           {"right", Direction::Right, {0, -2}},
        {"down, left half", Direction::Down, {-2, -2}}, {"down, right half", Direction::Down, {2, -2}},
        {"top left", Direction::TopLeft, {0, -1}},    {"down right", Direction::DownRight, {0, -1}},
    };
    for (const Start& s : starts) {
        SCOPED_TRACE(s.name);
        board->Clear();
        level = std::make_shared<game::LevelData>();
        AddCar(s.facing, s.at);
        StartLevel();
        Car* car = CarNo(0);
        TapAndPark(car);
        const Vec3 bay = Bay(0)->transform().position();
        // The expected depth is the car's starting y, not the bay's own z: a car from (-2, -2)
        // ends at the bay's x and y with z = -2.
        EXPECT_TRUE(Near(car->transform().position(), {bay.x, bay.y, s.at.y}));
        EXPECT_FALSE(car->isMoving);
        EXPECT_EQ(car->carData->direction, Direction::TopLeft);
        EXPECT_EQ(car->transform().localRotation(), 0.0f);
        EXPECT_FALSE(car->subCollider->enabled());
        EXPECT_TRUE(car->carAnimator->GetBool(Car::PHASE2_PARAM_NAME));
    }
}

TEST_F(Drive, TheRoadFacesEachLegTowardsItsNode) {
    AddCar(Direction::Down, {-2, 0});
    StartLevel();
    Car* car = CarNo(0);
    car->OnClick();
    std::vector<Direction> facings;
    for (int i = 0; i < 600 && !board->IsParked(car); ++i) {
        engine.StepFrames(1);
        // A facing is noted when it differs from the last one noted, so the many frames of one leg
        // shrink to a single entry and the list reads as the sequence of turns.
        if (facings.empty() || facings.back() != car->carData->direction) facings.push_back(car->carData->direction);
    }
    // Down the board, left along the bottom, up the side, right along the lane to bay 0's
    // entrance (it lies to the right of the side road), then into the bay.
    EXPECT_EQ(facings, (std::vector<Direction>{Direction::Down, Direction::Left, Direction::Top, Direction::Right,
                                               Direction::TopLeft}));
    EXPECT_EQ(events, (std::vector<std::string>{"move:Car", "park:Car"}));
}

TEST_F(Drive, APathIndexPastTheFacingListLeavesTheFacing) {
    AddCar(Direction::Top, {0, 0});
    StartLevel();
    Car* car = CarNo(0);
    // The path is set by hand to a single node, so index 0 is valid and index 1 is the first one
    // past the end.
    car->pathNodes = {objs.roads[0]->nodePathBoundary[0]->gameObject()->GetComponent<game::PointDirect>()};
    car->ChangeDirection(0);
    EXPECT_EQ(car->carData->direction, Direction::Top);  // the left road's node faces up
    // Left differs from the node's upward facing, so if the call with index 1 fell back to node 0,
    // the check after it would show the change.
    car->ChangeDirection(Direction::Left, false);
    car->ChangeDirection(1);
    EXPECT_EQ(car->carData->direction, Direction::Left);
}

TEST_F(Drive, ABlockedCarThatMeetsTheRoadGoesBackToItsSpot) {
    // The blocker leaves before the bump lands: the car holds no bay and must not take the road.
    AddCar(Direction::Top, {0, -2});
    AddCar(Direction::Top, {0, 1});
    StartLevel();
    Car* car = CarNo(0);
    const Vec3 home = car->transform().position();
    car->OnClick();
    ASSERT_TRUE(car->isBlocking);
    // Switching the blocker off after the tap leaves isBlocking set on the car but nothing in its
    // way, so its run carries on to the road.
    CarNo(1)->gameObject()->SetActive(false);
    engine.StepSeconds(2.0);
    EXPECT_TRUE(Near(car->transform().position(), home));
    EXPECT_FALSE(car->isMoving);
    // Coming home is not enough: the car must hold no bay, take touches again and have its static
    // collider back on it. Five empty bays show that none stayed reserved.
    EXPECT_EQ(car->parkingSpace, nullptr);
    EXPECT_TRUE(car->touchArea->enabled());
    EXPECT_TRUE(car->StaticColliderAttached());
    EXPECT_EQ(CountStatus(ParkingSpaceStatus::Empty), 5);
}

// A car found in the way while it is itself on the move: it crosses the tapped car's line
// on its own bump run (right along y = 1 towards the car at (3, 1)), or on its way back.
class MovingBlocker : public Drive {
protected:
    Car* tapped = nullptr;
    Car* crossing = nullptr;
    Car* far = nullptr;
    // Taken right after StartLevel, before any tap, so it is the resting position that the car
    // must come back to.
    Vec3 crossingHome;

    // `tappedAt` is where the Top car stands below the crossing line.
    void Build(Vec2 tappedAt) {
        AddCar(Direction::Top, tappedAt);
        AddCar(Direction::Right, {-3, 1});
        AddCar(Direction::Top, {3, 1});
        StartLevel();
        tapped = CarNo(0);
        crossing = CarNo(1);
        far = CarNo(2);
        crossingHome = crossing->transform().position();
    }
    // Runs the crossing car until the tapped car's line meets it, then taps the other.
    void TapAsItCrosses(bool onTheWayBack) {
        crossing->OnClick();
        ASSERT_TRUE(crossing->isBlocking);
        // isBlocking tells the two legs apart: it is set on the run towards the far car and
        // cleared on the way back. The car starts at x = -3 and runs right, so going out it passes
        // -0.6 from the left, and coming back it passes 0.6 from the right. Either way it is
        // caught just before the tapped car's line at x = 0.
        auto there = [&] {
            const float x = crossing->transform().position().x;
            return onTheWayBack ? !crossing->isBlocking && x < 0.6f : crossing->isBlocking && x > -0.6f;
        };
        for (int i = 0; i < 300 && !there(); ++i) engine.StepFrames(1);
        ASSERT_TRUE(there());
        tapped->OnClick();
        ASSERT_TRUE(tapped->isBlocking);
        // Makes sure the tap found the crossing car as its blocker; otherwise the tests would pass
        // without the meeting they are about. From this tap on, the blocker takes no taps itself.
        ASSERT_EQ(tapped->blockObj.get(), crossing->gameObject());
        EXPECT_FALSE(crossing->canClick);
    }
    // Steps until everything is back home; the largest step the crossing car took in one frame.
    float SettleWatchingTheCrossingCar() {
        // Measures movement per frame rather than the end position alone, because a car that is
        // snapped home and one that drives home finish at the same place. The 180 frames are about
        // three seconds, enough for both cars to settle.
        float jump = 0;
        Vec3 last = crossing->transform().position();
        for (int i = 0; i < 180; ++i) {
            engine.StepFrames(1);
            const Vec3 now = crossing->transform().position();
            jump = std::max(jump, (now - last).Length());
            last = now;
        }
        return jump;
    }
};

TEST_F(MovingBlocker, ABumpThatMissesItsMovingBlockerGivesItsTapsBack) {
    // Far enough below the line that the crossing car has gone by when the tapped one gets there.
    Build({0, -2});
    const Vec3 home = tapped->transform().position();
    TapAsItCrosses(false);
    SettleWatchingTheCrossingCar();
    EXPECT_TRUE(Near(tapped->transform().position(), home));
    EXPECT_EQ(tapped->parkingSpace, nullptr);
    EXPECT_TRUE(Near(crossing->transform().position(), crossingHome));
    EXPECT_TRUE(far->canClick);
    EXPECT_TRUE(crossing->canClick) << "the blocker it never reached takes taps again";
    // The far car has not moved, so a tap that is accepted must block again; this shows that the
    // car really answers, beyond the canClick flag.
    crossing->OnClick();
    EXPECT_TRUE(crossing->isBlocking) << "and answers the next one";
}

TEST_F(MovingBlocker, ACarBumpedOnItsOwnWayFinishesItAndIsNotSnappedBack) {
    for (bool onTheWayBack : {false, true}) {
        SCOPED_TRACE(onTheWayBack ? "on its way back" : "on its bump run");
        board->Clear();
        level = std::make_shared<game::LevelData>();
        // Right under the line: the tapped car reaches the crossing one at once.
        Build({0, -0.3f});
        TapAsItCrosses(onTheWayBack);
        const float jump = SettleWatchingTheCrossingCar();
        // At 14 units a second a car moves about 0.23 a frame; a snap back jumps metres.
        EXPECT_LT(jump, 0.5f);
        EXPECT_TRUE(Near(crossing->transform().position(), crossingHome));
        EXPECT_TRUE(crossing->canClick);
        EXPECT_TRUE(crossing->touchArea->enabled());
        EXPECT_TRUE(crossing->StaticColliderAttached());
        EXPECT_TRUE(far->canClick);
        // The far car is bumped too and must be back in place. Its z of 1 is its y, the depth a
        // standing car has.
        EXPECT_TRUE(Near(far->transform().position(), {3, 1, 1}));
    }
}

TEST_F(Drive, AClearedBoardLeavesNoInvisibleBlocker) {
    AddCar(Direction::Top, {0, -2});
    AddCar(Direction::Top, {0, 1});
    StartLevel();
    Car* car = CarNo(0);
    const Vec2 spot = car->transform().position().xy();
    car->OnClick();
    // Precondition of the test: during the run the static collider is off the car, so Clear is
    // called at the moment when it could be left behind.
    ASSERT_FALSE(car->StaticColliderAttached());
    board->Clear();
    EXPECT_TRUE(car->StaticColliderAttached());
    // Asks the physics itself at the old spot on the car layer, since a collider that stayed there
    // would block later cars although no car is visible.
    EXPECT_EQ(engine::Physics2D::OverlapPoint(spot, Assets()->layout.layers.carMask()), nullptr);

    // The same pooled car set up again stands whole.
    level = std::make_shared<game::LevelData>();
    AddCar(Direction::Left, {2, 2});
    StartLevel();
    EXPECT_TRUE(CarNo(0)->StaticColliderAttached());
    EXPECT_TRUE(CarNo(0)->staticCollider->enabled());
}

TEST_F(Drive, CanMoveSeesCarsOnlyAndRestoresTheMainCollider) {
    AddCar(Direction::Top, {0, -2});
    AddCar(Direction::Top, {0, 1});
    // This car looks left along y = -4.5, straight at the wall created below at x = 0.
    AddCar(Direction::Left, {3, -4.5f});
    StartLevel();
    // Car 0 at (0, -2) faces up towards car 1 at (0, 1) and is blocked; car 1 has no car above it
    // and is free.
    EXPECT_FALSE(CarNo(0)->CanMove());
    EXPECT_TRUE(CarNo(1)->CanMove());

    auto* wall = engine::GameObject::Create("Wall");
    wall->transform().SetPosition({0, -4.5f, 0});
    wall->AddComponent<engine::PolygonCollider2D>(std::vector<Vec2>{{-0.3f, -0.3f}, {0.3f, -0.3f}, {0.3f, 0.3f}, {-0.3f, 0.3f}})
        ->SetLayer(Assets()->layout.layers.obstacle);
    EXPECT_TRUE(CarNo(2)->CanMove());  // a wall blocks a tap, not the look-ahead

    Car* off = CarNo(1);
    // CanMove must leave the main collider as it found it, not simply switch it on: off stays off
    // for this car, and on stays on for car 0, which was asked earlier.
    off->polygonCollider->SetEnabled(false);
    off->CanMove();
    EXPECT_FALSE(off->polygonCollider->enabled());
    EXPECT_TRUE(CarNo(0)->polygonCollider->enabled());
}

TEST_F(Drive, AFullCarLeavesAfterItsLastPassengerArrivesAndFreesItsBayAtTheBooking) {
    AddCar(Direction::Top, {0, 0});
    // The second car keeps the board from being empty, so the first one can leave without winning
    // the level.
    AddCar(Direction::Top, {-3, -3});
    StartLevel();
    Car* car = CarNo(0);
    TapAndPark(car);
    ASSERT_EQ(car->Slot(), 4);
    std::vector<game::Guest*> gs;
    for (int i = 0; i < 3; ++i) gs.push_back(Board(car));
    EXPECT_EQ(Bay(0)->CurrentStatus(), ParkingSpaceStatus::Busy);
    // Three of the four seats are booked, so the next free one is index 3, the last slot position.
    // The bay is still Busy at this point.
    EXPECT_TRUE(Near(car->GetFreeSlotPos(), {car->carSizeConfig->slotPositions[3].x, car->carSizeConfig->slotPositions[3].y, 0}));
    gs.push_back(Board(car));
    EXPECT_TRUE(car->IsFull());
    EXPECT_EQ(car->GetFreeSlotPos(), Vec3{});
    // The fourth booking alone frees the bay and takes the car off the parked list and out of
    // carsInGame, although no guest has arrived yet. The one car left in the list is the untouched
    // second car.
    EXPECT_EQ(Bay(0)->CurrentStatus(), ParkingSpaceStatus::Empty);
    EXPECT_FALSE(board->IsParked(car));
    EXPECT_EQ(board->carsInGame.size(), 1u);

    // Three arrivals must not send the car off, so the last event is still the parking. The fourth
    // arrival raises the leaving event within the same call.
    for (int i = 0; i < 3; ++i) car->OnGuestEnter(gs[i]);
    EXPECT_EQ(events.back(), "park:Car");
    car->OnGuestEnter(gs[3]);
    EXPECT_EQ(events.back(), "away:Car");
    EXPECT_TRUE(car->guests.empty());
    engine.StepSeconds(2.0);
    EXPECT_FALSE(car->gameObject()->activeSelf());  // back in the pool
    EXPECT_EQ(wins, 0);  // another car still stands on the board
}

TEST_F(Drive, TheLastCarWinsAsItStartsToLeaveAndShowsTheWinInRealTime) {
    AddCar(Direction::Top, {0, 0});
    StartLevel();
    Car* car = CarNo(0);
    TapAndPark(car);
    FillAndArrive(car);
    // The win is counted on the last arrival, while the car is still in the lot; the popup is
    // counted apart, in showWins, and comes later.
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(car->isLastCar);
    for (int i = 0; i < 600 && car->gameObject()->activeSelf(); ++i) engine.StepFrames(1);
    ASSERT_FALSE(car->gameObject()->activeSelf());
    // A popup pausing the game does not hold the win back.
    engine::Time::SetTimeScale(0);
    // The popup is due 0.25 s after the car has gone: 0.2 s is too early, and 0.1 s more makes 0.3
    // s, which is past it. Both steps run at time scale 0, so the delay must count real time.
    engine.StepSeconds(0.2);
    EXPECT_EQ(showWins, 0);
    engine.StepSeconds(0.1);
    EXPECT_EQ(showWins, 1);
    // The time scale is global to the engine, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1);
}

// Two cars full at once: the first out wins the level, and the popup waits for the second.
class LastCarsOut : public Drive {
protected:
    Car* first = nullptr;
    Car* second = nullptr;
    std::vector<game::Guest*> firstGuests, secondGuests;

    void Build() {
        AddCar(Direction::Top, {0, 0});
        AddCar(Direction::Top, {-3, -3});
        StartLevel();
        first = CarNo(0);
        second = CarNo(1);
        TapAndPark(first);
        TapAndPark(second);
        // Both cars are booked full but no guest has arrived, so both still stand in their bays
        // while carsInGame is already empty. Each test then picks the order of leaving through
        // Arrive.
        for (int i = 0; i < first->Slot(); ++i) firstGuests.push_back(Board(first));
        for (int i = 0; i < second->Slot(); ++i) secondGuests.push_back(Board(second));
        ASSERT_TRUE(board->carsInGame.empty());
    }
    void Arrive(Car* car, const std::vector<game::Guest*>& gs) {
        for (game::Guest* g : gs) car->OnGuestEnter(g);
    }
    void UntilGone(Car* car) {
        for (int i = 0; i < 600 && car->gameObject()->activeSelf(); ++i) engine.StepFrames(1);
        ASSERT_FALSE(car->gameObject()->activeSelf());
    }
    // The next level's board, started as the win popup's Next does.
    void NextLevel() {
        level = std::make_shared<game::LevelData>();
        AddCar(Direction::Left, {2, 2});
        objs.gameplay->StartLevel();
        engine.StepSeconds(0.2);
    }
};

TEST_F(LastCarsOut, TheWinPopupComesOnceAfterTheLastCarHasLeftTheLot) {
    Build();
    Arrive(first, firstGuests);
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(first->isLastCar);
    UntilGone(first);
    // Half a second is twice the popup delay, so what holds the popup back here is the second car
    // and not the timer.
    engine.StepSeconds(0.5);
    EXPECT_EQ(showWins, 0) << "another car is still on its way out";

    Arrive(second, secondGuests);
    EXPECT_FALSE(second->isLastCar) << "the level was won by the car before";
    UntilGone(second);
    // The delay is counted from the second car's exit: nothing at 0.2 s, shown at 0.3 s. The
    // further two seconds would reveal a second popup.
    engine.StepSeconds(0.2);
    EXPECT_EQ(showWins, 0);
    engine.StepSeconds(0.1);
    EXPECT_EQ(showWins, 1);
    engine.StepSeconds(2);
    EXPECT_EQ(showWins, 1);
    EXPECT_EQ(wins, 1);
}

TEST_F(LastCarsOut, ALevelStartEndsEveryWinCallOfTheLevelBefore) {
    struct Case {
        const char* name;
        bool bothOutBeforeTheStart;  // else the second car leaves on the new board
    };
    const Case cases[] = {{"the call pending at the start", true}, {"a car of the level before leaving after it", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board->Clear();
        level = std::make_shared<game::LevelData>();
        objs.gameplay->StartLevel();
        // Build appends to these lists, so without emptying them the second case would hand the
        // guests of the first to its cars.
        firstGuests.clear();
        secondGuests.clear();
        showWins = 0;
        Build();
        Arrive(first, firstGuests);
        UntilGone(first);
        if (c.bothOutBeforeTheStart) {
            Arrive(second, secondGuests);
            UntilGone(second);
            NextLevel();  // within the 0.25 s
        } else {
            NextLevel();
            Arrive(second, secondGuests);
            UntilGone(second);
        }
        // One second is well past the 0.25 s delay, so a call left over from the level before
        // would have fired by now.
        engine.StepSeconds(1);
        EXPECT_EQ(showWins, 0) << "no win popup over the next level";
        // Even a direct call must be refused, because the new level still has its car and has not
        // been won.
        objs.gameplay->ShowWin();
        EXPECT_EQ(showWins, 0) << "this level was not won";
        EXPECT_FALSE(vars.isGameOver.Value());
    }
}

TEST_F(Drive, TheVipCarLocksTheVipBayWhenItLeaves) {
    AddCar(Direction::Top, {0, 0});
    AddCar(Direction::Top, {-3, -3});
    StartLevel();
    // Setting the flag opens the VIP bay, which then reads Empty and can take a car.
    vars.isSelectingVipCar = true;
    EXPECT_EQ(objs.vipBay->CurrentStatus(), ParkingSpaceStatus::Empty);
    Car* car = CarNo(0);
    bool done = false;
    ASSERT_TRUE(car->MoveToVipParking([&] { done = true; }));
    EXPECT_FALSE(car->staticCollider->enabled());
    // The bay is taken as soon as the move is accepted; the callback runs later, when the car has
    // arrived.
    EXPECT_EQ(objs.vipBay->CurrentStatus(), ParkingSpaceStatus::Busy);
    engine.StepSeconds(1.2);
    ASSERT_TRUE(done);
    const Vec3 vip = objs.vipBay->transform().position();
    // The VIP move puts the car at depth 0, unlike a drive by road, which keeps the starting y.
    // The log below also shows no "move" entry, just the parking.
    EXPECT_TRUE(Near(car->transform().position(), {vip.x, vip.y, 0}));
    EXPECT_TRUE(Near(car->transform().localScale(), {1, 1, 1}));
    EXPECT_TRUE(board->IsParked(car));
    EXPECT_EQ(events, (std::vector<std::string>{"park:Car"}));

    FillAndArrive(car);
    // The VIP bay goes back to Lock rather than Empty, so it needs to be opened again before
    // another car can use it.
    EXPECT_EQ(objs.vipBay->CurrentStatus(), ParkingSpaceStatus::Lock);
    EXPECT_TRUE(objs.vipBay->parkingVip->activeSelf());
}

TEST_F(Drive, TheMagnetPullsTheCarIntoTheFirstEmptyBay) {
    AddCar(Direction::Right, {-2, -1});
    StartLevel();
    // With bay 0 taken, the first empty one is bay 1. It must be reserved when the pull starts,
    // not when it ends.
    Bay(0)->ChangeSpaceStatus(ParkingSpaceStatus::Busy);
    Car* car = CarNo(0);
    bool done = false;
    ASSERT_TRUE(car->MoveToNormalParking([&] { done = true; }));
    EXPECT_EQ(Bay(1)->CurrentStatus(), ParkingSpaceStatus::Busy);
    EXPECT_EQ(car->parkingSpace, Bay(1));
    EXPECT_FALSE(car->staticCollider->enabled());
    engine.StepSeconds(1.5);
    ASSERT_TRUE(done);
    const Vec3 bay = Bay(1)->transform().position();
    // The depth is -1, the y at which the car started, not the bay's z.
    EXPECT_TRUE(Near(car->transform().position(), {bay.x, bay.y, -1}));
    EXPECT_TRUE(Near(car->transform().localScale(), {1, 1, 1}));  // faces TopLeft: not mirrored
    EXPECT_TRUE(board->IsParked(car));
}

TEST_F(Drive, BoosterMovesRefuseACarStillLeavingAGarage) {
    AddCar(Direction::Top, {0, 0});
    StartLevel();
    vars.isSelectingVipCar = true;
    Car* car = CarNo(0);
    // Clearing canClick puts the car in the state of one still driving out of a garage. A refused
    // move must change nothing: no bay taken, and both colliders still on.
    car->canClick = false;
    EXPECT_FALSE(car->MoveToVipParking([] {}));
    EXPECT_FALSE(car->MoveToNormalParking([] {}));
    EXPECT_EQ(car->parkingSpace, nullptr);
    EXPECT_TRUE(car->polygonCollider->enabled());
    EXPECT_TRUE(car->staticCollider->enabled());
    EXPECT_EQ(objs.vipBay->CurrentStatus(), ParkingSpaceStatus::Empty);
    EXPECT_EQ(CountStatus(ParkingSpaceStatus::Busy), 0);
}

TEST_F(Drive, TheMagnetEffectSitsByTheAngleTheEngineReportsBack) {
    struct Case {
        Vec2 carAt;
        Vec3 effectAt;
    };
    // Bay 0 is at (-4.9, 7.5). Pulled to the right: angle 0, set as -27 and read back as
    // 333. Pulled up: about 96, read back as 303. Pulled to the left: 180, read back as 27.
    const Case cases[] = {
        {{-8.9f, 7.5f}, {1.33f, -0.18f, 0}},
        {{-3.5f, -5.0f}, {0.57f, -0.29f, 0}},
        {{3.5f, 7.5f}, {0.08f, -0.85f, 0}},
    };
    for (const Case& c : cases) {
        board->Clear();
        level = std::make_shared<game::LevelData>();
        AddCar(Direction::Top, c.carAt);
        StartLevel();
        Car* car = CarNo(0);
        ASSERT_TRUE(car->MoveToNormalParking([] {}));
        engine.StepSeconds(0.65);
        EXPECT_TRUE(Near(car->magnetEffect->transform().localPosition(), c.effectAt)) << c.carAt.x;
        // Lets the pull finish, 1.65 s in all, before the next case clears the board.
        engine.StepSeconds(1.0);
    }
}

}  // namespace
}  // namespace boardtest
