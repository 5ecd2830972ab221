#include "tests/board/BoardFixture.h"

#include "game/Objects/Boundary.h"
#include "game/Objects/PointDirect.h"
#include "platform/engine/SpriteAnimator.h"

namespace boardtest {
namespace {

using game::Car;
using game::ParkingSpaceStatus;

class Drive : public BoardFixture {
protected:
    std::vector<std::string> events;
    engine::SubscriptionOwner listeners;
    void SetUp() override {
        BoardFixture::SetUp();
        Car::OnMoveToParkingSpace.Subscribe([this](Car* c) { events.push_back("move:" + c->name()); }, &listeners);
        Car::OnParking.Subscribe([this](Car* c) { events.push_back("park:" + c->name()); }, &listeners);
        Car::OnMoveAway.Subscribe([this](Car* c) { events.push_back("away:" + c->name()); }, &listeners);
    }
    // Taps a car and lets it drive until it has parked.
    void TapAndPark(Car* car) {
        car->OnClick();
        ASSERT_TRUE(car->isMoving);
        for (int i = 0; i < 600 && !board->IsParked(car); ++i) engine.StepFrames(1);
        ASSERT_TRUE(board->IsParked(car));
    }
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
    car->pathNodes = {objs.roads[0]->nodePathBoundary[0]->gameObject()->GetComponent<game::PointDirect>()};
    car->ChangeDirection(0);
    EXPECT_EQ(car->carData->direction, Direction::Top);  // the left road's node faces up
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
    CarNo(1)->gameObject()->SetActive(false);
    engine.StepSeconds(2.0);
    EXPECT_TRUE(Near(car->transform().position(), home));
    EXPECT_FALSE(car->isMoving);
    EXPECT_EQ(car->parkingSpace, nullptr);
    EXPECT_TRUE(car->touchArea->enabled());
    EXPECT_TRUE(car->StaticColliderAttached());
    EXPECT_EQ(CountStatus(ParkingSpaceStatus::Empty), 5);
}

TEST_F(Drive, AClearedBoardLeavesNoInvisibleBlocker) {
    AddCar(Direction::Top, {0, -2});
    AddCar(Direction::Top, {0, 1});
    StartLevel();
    Car* car = CarNo(0);
    const Vec2 spot = car->transform().position().xy();
    car->OnClick();
    ASSERT_FALSE(car->StaticColliderAttached());
    board->Clear();
    EXPECT_TRUE(car->StaticColliderAttached());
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
    AddCar(Direction::Left, {3, -4.5f});
    StartLevel();
    EXPECT_FALSE(CarNo(0)->CanMove());
    EXPECT_TRUE(CarNo(1)->CanMove());

    auto* wall = engine::GameObject::Create("Wall");
    wall->transform().SetPosition({0, -4.5f, 0});
    wall->AddComponent<engine::PolygonCollider2D>(std::vector<Vec2>{{-0.3f, -0.3f}, {0.3f, -0.3f}, {0.3f, 0.3f}, {-0.3f, 0.3f}})
        ->SetLayer(Assets()->layout.layers.obstacle);
    EXPECT_TRUE(CarNo(2)->CanMove());  // a wall blocks a tap, not the look-ahead

    Car* off = CarNo(1);
    off->polygonCollider->SetEnabled(false);
    off->CanMove();
    EXPECT_FALSE(off->polygonCollider->enabled());
    EXPECT_TRUE(CarNo(0)->polygonCollider->enabled());
}

TEST_F(Drive, AFullCarLeavesAfterItsLastPassengerArrivesAndFreesItsBayAtTheBooking) {
    AddCar(Direction::Top, {0, 0});
    AddCar(Direction::Top, {-3, -3});
    StartLevel();
    Car* car = CarNo(0);
    TapAndPark(car);
    ASSERT_EQ(car->Slot(), 4);
    std::vector<game::Guest*> gs;
    for (int i = 0; i < 3; ++i) gs.push_back(Board(car));
    EXPECT_EQ(Bay(0)->CurrentStatus(), ParkingSpaceStatus::Busy);
    EXPECT_TRUE(Near(car->GetFreeSlotPos(), {car->carSizeConfig->slotPositions[3].x, car->carSizeConfig->slotPositions[3].y, 0}));
    gs.push_back(Board(car));
    EXPECT_TRUE(car->IsFull());
    EXPECT_EQ(car->GetFreeSlotPos(), Vec3{});
    EXPECT_EQ(Bay(0)->CurrentStatus(), ParkingSpaceStatus::Empty);
    EXPECT_FALSE(board->IsParked(car));
    EXPECT_EQ(board->carsInGame.size(), 1u);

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
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(car->isLastCar);
    for (int i = 0; i < 600 && car->gameObject()->activeSelf(); ++i) engine.StepFrames(1);
    ASSERT_FALSE(car->gameObject()->activeSelf());
    // A popup pausing the game does not hold the win back.
    engine::Time::SetTimeScale(0);
    engine.StepSeconds(0.2);
    EXPECT_EQ(showWins, 0);
    engine.StepSeconds(0.1);
    EXPECT_EQ(showWins, 1);
    engine::Time::SetTimeScale(1);
}

TEST_F(Drive, TheVipCarLocksTheVipBayWhenItLeaves) {
    AddCar(Direction::Top, {0, 0});
    AddCar(Direction::Top, {-3, -3});
    StartLevel();
    vars.isSelectingVipCar = true;
    EXPECT_EQ(objs.vipBay->CurrentStatus(), ParkingSpaceStatus::Empty);
    Car* car = CarNo(0);
    bool done = false;
    ASSERT_TRUE(car->MoveToVipParking([&] { done = true; }));
    EXPECT_FALSE(car->staticCollider->enabled());
    EXPECT_EQ(objs.vipBay->CurrentStatus(), ParkingSpaceStatus::Busy);
    engine.StepSeconds(1.2);
    ASSERT_TRUE(done);
    const Vec3 vip = objs.vipBay->transform().position();
    EXPECT_TRUE(Near(car->transform().position(), {vip.x, vip.y, 0}));
    EXPECT_TRUE(Near(car->transform().localScale(), {1, 1, 1}));
    EXPECT_TRUE(board->IsParked(car));
    EXPECT_EQ(events, (std::vector<std::string>{"park:Car"}));

    FillAndArrive(car);
    EXPECT_EQ(objs.vipBay->CurrentStatus(), ParkingSpaceStatus::Lock);
    EXPECT_TRUE(objs.vipBay->parkingVip->activeSelf());
}

TEST_F(Drive, TheMagnetPullsTheCarIntoTheFirstEmptyBay) {
    AddCar(Direction::Right, {-2, -1});
    StartLevel();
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
    EXPECT_TRUE(Near(car->transform().position(), {bay.x, bay.y, -1}));
    EXPECT_TRUE(Near(car->transform().localScale(), {1, 1, 1}));  // faces TopLeft: not mirrored
    EXPECT_TRUE(board->IsParked(car));
}

TEST_F(Drive, BoosterMovesRefuseACarStillLeavingAGarage) {
    AddCar(Direction::Top, {0, 0});
    StartLevel();
    vars.isSelectingVipCar = true;
    Car* car = CarNo(0);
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
    // Bay 0 is at (-4.9, 7.6). Pulled to the right: angle 0, set as -27 and read back as
    // 333. Pulled up: about 96, read back as 303. Pulled to the left: 180, read back as 27.
    const Case cases[] = {
        {{-8.9f, 7.6f}, {1.33f, -0.18f, 0}},
        {{-3.5f, -5.0f}, {0.57f, -0.29f, 0}},
        {{3.5f, 7.6f}, {0.08f, -0.85f, 0}},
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
        engine.StepSeconds(1.0);
    }
}

}  // namespace
}  // namespace boardtest
