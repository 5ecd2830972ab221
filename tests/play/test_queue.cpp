// The passenger queue on the real lot: spawning, the walk-in, boarding, the lose test,
// the sort, and the figure's seat and facing.
#include "PlayFixture.h"

#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteAnimator.h"

namespace play_test {
namespace {

using game::GuestManager;
constexpr ObjectColor R = ObjectColor::Red;
constexpr ObjectColor B = ObjectColor::Blue;
constexpr ObjectColor G = ObjectColor::Green;
constexpr ObjectColor Y = ObjectColor::Yellow;

class QueueTest : public PlayFixture {};

TEST_F(QueueTest, SpawnsAtMostTwentyFiveAndQueuesTheRestAsColours) {
    AddCar(Direction::Top, {0, 0}, R);
    AddGuests(R, 30);
    AddGuests(B, 10);
    Build();
    Start();
    EXPECT_EQ(queue->guestList.size(), 25u);
    EXPECT_EQ(queue->guestInLine.size(), 25u);
    ASSERT_EQ(queue->queueSpawnGuest.size(), 15u);
    EXPECT_EQ(queue->queueSpawnGuest.front(), R);
    EXPECT_EQ(queue->queueSpawnGuest.back(), B);
    EXPECT_EQ(queue->WaitingCount(), 40);
    EXPECT_EQ(queue->guestCount->text, "40");
    EXPECT_EQ(queue->GetTopGuestColors(50).size(), 40u);
}

TEST_F(QueueTest, WalkInHoldsTapsUntilTheLastPassengerIsSentAndFreezesAtTimeScaleZero) {
    AddCar(Direction::Top, {0, 0}, R);
    AddGuests(R, 20);
    Build();
    int startMoveCar = 0;
    vars.OnStartMoveCar.Subscribe([&] { ++startMoveCar; });
    Start();
    EXPECT_TRUE(vars.isBlockInteract.Value());

    // Paused (a popup): nothing of the walk-in moves.
    engine::Time::SetTimeScale(0);
    E().StepSeconds(3);
    EXPECT_TRUE(vars.isBlockInteract.Value());
    EXPECT_EQ(startMoveCar, 0);
    const Vec3 entrance = queue->waitEntrance->position();
    EXPECT_NEAR(queue->guestInLine[0]->transform().position().x, entrance.x, 1e-4);

    // Twelve places, so sending stops at the thirteenth 0.08 s wait: 1.04 s.
    engine::Time::SetTimeScale(1);
    E().StepSeconds(1.0, 0.01);
    EXPECT_TRUE(vars.isBlockInteract.Value());
    E().StepSeconds(0.06, 0.01);
    EXPECT_FALSE(vars.isBlockInteract.Value());
    EXPECT_EQ(startMoveCar, 1);

    E().StepSeconds(3);
    const auto& line = queue->guestInLine;
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_NEAR(line[i]->transform().position().x, queue->waitingPosition[i]->position().x, 1e-3) << i;
        EXPECT_FALSE(line[i]->IsMovingInLine()) << i;
    }
    // Beyond the last place they wait at the entrance.
    EXPECT_NEAR(line[15]->transform().position().x, entrance.x, 1e-4);
}

class ReadyCarRows : public PlayFixture, public ::testing::WithParamInterface<std::tuple<int, int, int>> {};

TEST_P(ReadyCarRows, FullerCarWinsTiesGoToTheEarlierParked) {
    const auto [firstGuests, secondGuests, expected] = GetParam();
    AddCar(Direction::Top, {-2, 0}, R);
    AddCar(Direction::Top, {2, 0}, R);
    AddGuests(B, 1);
    Build();
    StartAndWalkIn();
    game::Car* first = CarNo(0);
    game::Car* second = CarNo(1);
    Park(first);
    Park(second);
    auto seat = [&](game::Car* car, int n) {
        for (int i = 0; i < n; ++i) car->guests.push_back(engine::GameObject::Create("Seated")->AddComponent<game::Guest>());
    };
    seat(first, firstGuests);
    seat(second, secondGuests);
    EXPECT_EQ(queue->GetReadyCar(R), expected == 0 ? first : second);
}
INSTANTIATE_TEST_SUITE_P(Parked, ReadyCarRows,
                         ::testing::Values(std::make_tuple(2, 3, 1), std::make_tuple(2, 2, 0),
                                           std::make_tuple(3, 1, 0), std::make_tuple(0, 0, 0)));

TEST_F(QueueTest, BoardingStepsTheQueueForwardAndSpawnsTheNextColour) {
    AddCar(Direction::Top, {0, 0}, R);
    AddGuests(R, 25);
    AddGuests(G, 2);
    Build();
    StartAndWalkIn();
    game::Guest* front = queue->GetFirstGuestInLine();
    game::Guest* second = queue->guestInLine[1];
    Park(CarNo(0));  // OnParking boards the front passenger
    EXPECT_TRUE(front->IsMovingToCar());
    EXPECT_EQ(queue->GetFirstGuestInLine(), second);
    EXPECT_EQ(CarNo(0)->guests.size(), 1u);
    EXPECT_EQ(queue->guestInLine.size(), 25u);  // one left, one spawned
    EXPECT_EQ(queue->guestInLine.back()->Color(), G);
    EXPECT_EQ(queue->queueSpawnGuest.size(), 1u);
    EXPECT_EQ(queue->guestCount->text, "26");

    // The second steps to the front place and then boards on its own ready call; the car
    // takes four, the fourth fills it and it leaves the parked list at once.
    E().StepSeconds(6);
    EXPECT_EQ(queue->GetFirstGuestInLine()->Color(), R);
    EXPECT_EQ(queue->guestList.size() - queue->guestInLine.size(), 0u);  // the full car took its four away
    EXPECT_TRUE(board->carsInGame.empty());
}

TEST_F(QueueTest, SeatedPassengersSitOnTheirSeatsOddOnesFurtherBack) {
    AddCar(Direction::Top, {0, 0}, R, CarSize::Medium6Slots);
    AddGuests(R, 3);
    Build();
    StartAndWalkIn();
    Park(CarNo(0));
    E().StepSeconds(5);
    game::Car* car = CarNo(0);
    ASSERT_EQ(car->guests.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        game::Guest* g = car->guests[i];
        EXPECT_TRUE(g->IsInCar());
        EXPECT_EQ(g->transform().parent(), &car->transform());
        const Vec3 lp = g->transform().localPosition();
        const engine::Vec2 seat = car->carSizeConfig->slotPositions[i];
        EXPECT_NEAR(lp.x, seat.x, 1e-4);
        EXPECT_NEAR(lp.y, seat.y, 1e-4);
        EXPECT_FLOAT_EQ(lp.z, i % 2 == 1 ? 0.1f : 0.0f);
        EXPECT_FLOAT_EQ(g->guestAnimator->transform().localScale().x, game::Guest::SIT_SCALE.x);
        // The figure sits on the seat itself, not lifted as a standing one is.
        EXPECT_EQ(g->guestAnimator->transform().localPosition(), Vec3{});
        EXPECT_TRUE(g->guestAnimator->GetBool(game::Guest::SIT_PARAM_NAME));
    }
}

TEST_F(QueueTest, TheTwelfthPlaceLooksBackAlongTheQueue) {
    AddCar(Direction::Top, {0, 0}, R);
    AddGuests(B, 14);
    Build();
    StartAndWalkIn();
    game::Guest* edge = queue->guestInLine[GuestManager::kEdgeIndex];
    EXPECT_FLOAT_EQ(edge->guestAnimator->GetFloat("Horizontal"), -1.0f);
    EXPECT_FLOAT_EQ(edge->guestAnimator->GetFloat("Vertical"), 0.0f);
    EXPECT_FALSE(edge->Mirrored());
    EXPECT_FALSE(queue->IsEdgeGuest(queue->guestInLine[10]));
}

struct LoseRow {
    const char* name;
    int parked;        // cars parked in the five open bays
    bool oneDriving;   // a sixth car holds a bay but has not parked yet
    bool expectLose;
};

class LoseRows : public PlayFixture, public ::testing::WithParamInterface<LoseRow> {};

TEST_P(LoseRows, LostOnlyWhenEveryOpenBayHoldsAParkedCarThatIsNotFull) {
    const LoseRow row = GetParam();
    for (int i = 0; i < 5; ++i) AddCar(Direction::Top, {-3.0f + 1.5f * i, -1}, B);
    AddGuests(R, 1);
    Build();
    int losses = 0;
    gameplay->OnLose.Subscribe([&] { ++losses; });
    StartAndWalkIn();
    for (int i = 0; i < row.parked; ++i) Park(CarNo(i));
    if (row.oneDriving) {
        game::ParkingSpace* bay = board->GetEmptyParkingSpace();
        ASSERT_NE(bay, nullptr);
        bay->ChangeSpaceStatus(game::ParkingSpaceStatus::Busy);
    }
    queue->CheckLose();
    EXPECT_EQ(losses > 0, row.expectLose);
    EXPECT_EQ(vars.isGameOver.Value(), row.expectLose);
}
INSTANTIATE_TEST_SUITE_P(Bays, LoseRows,
                         ::testing::Values(LoseRow{"every bay parked", 5, false, true},
                                           LoseRow{"a bay still empty", 4, false, false},
                                           LoseRow{"a car still driving to its bay", 4, true, false},
                                           LoseRow{"nothing parked", 0, false, false}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return n;
                         });

TEST_F(QueueTest, AFullCarFreesItsBaySoTheQueueIsNotLost) {
    for (int i = 0; i < 5; ++i) AddCar(Direction::Top, {-3.0f + 1.5f * i, -1}, i == 0 ? R : B);
    AddGuests(R, 4);
    AddGuests(G, 1);
    Build();
    int losses = 0;
    gameplay->OnLose.Subscribe([&] { ++losses; });
    StartAndWalkIn();
    const std::vector<game::Car*> cars = board->carsInGame;  // the red one leaves the list when full
    for (game::Car* car : cars) Park(car);
    // Four reds fill the red car; the green front then finds no car, but the red car's bay is free.
    E().StepSeconds(8);
    EXPECT_EQ(losses, 0);
    EXPECT_EQ(queue->GetFirstGuestInLine()->Color(), G);
}

TEST_F(QueueTest, SortForTheBoosterFillsParkedSeatsThenUpToFiveMovableCars) {
    // Parked: red (4 seats, 0 taken). Standing, clear: green 4, then blue 4. Blocked: yellow behind green.
    AddCar(Direction::Top, {-3, 0}, R);
    AddCar(Direction::Top, {0, 0}, G);
    AddCar(Direction::Top, {3, 0}, B);
    AddCar(Direction::Top, {0, -2}, Y);
    AddGuests(Y, 2);
    AddGuests(B, 2);
    AddGuests(G, 1);
    AddGuests(R, 1);
    AddGuests(Y, 1);
    Build();
    StartAndWalkIn();
    Park(CarNo(0));  // the yellow front boards nothing

    // Revive: only the parked car's seats count.
    queue->SortingGuest(true);
    // The red passenger went to the front and boarded at once.
    EXPECT_EQ(CarNo(0)->guests.size(), 1u);
    EXPECT_EQ(LineColors(), (std::vector<ObjectColor>{Y, Y, B, B, G, Y}));

    // Booster: the clear standing cars' seats count too (green, then blue; yellow is blocked).
    queue->SortingGuest(false);
    EXPECT_EQ(LineColors(), (std::vector<ObjectColor>{G, B, B, Y, Y, Y}));
}

TEST_F(QueueTest, ClearingTwiceAndTheBoardsCleanUpNeverTouchTheNewLevelsPassengers) {
    AddCar(Direction::Top, {0, 0}, R);
    AddGuests(R, 3);
    AddGuests(B, 3);
    Build();
    StartAndWalkIn();
    Park(CarNo(0));
    E().StepSeconds(5);  // three reds seated in the parked car
    ASSERT_EQ(CarNo(0)->guests.size(), 3u);
    game::Car* car = CarNo(0);
    const std::vector<game::Guest*> seated = car->guests;

    // The queue clears first (the worst order): the car forgets its seated passengers.
    queue->Clear();
    EXPECT_TRUE(car->guests.empty());
    queue->Clear();  // a second clear despawns nothing twice
    queue->Setup();  // the same objects come back from the pool as the new queue
    const size_t waiting = queue->guestInLine.size();
    // A stale call from a car that carried a passenger in its last life does nothing.
    for (game::Guest* g : seated) g->Destroy();
    board->Clear();
    EXPECT_EQ(queue->guestInLine.size(), waiting);
    for (game::Guest* g : queue->guestInLine) EXPECT_TRUE(engine::ObjectPool::Get().IsSpawned(g->gameObject()));
}

TEST_F(QueueTest, ALevelStartClearsTheBoardBeforeTheQueueRefills) {
    AddCar(Direction::Top, {0, 0}, R);
    AddGuests(R, 2);
    AddGuests(B, 4);
    Build();
    StartAndWalkIn();
    Park(CarNo(0));
    E().StepSeconds(5);
    ASSERT_EQ(CarNo(0)->guests.size(), 2u);
    Start();  // replay: the seated passengers' objects are handed out again
    EXPECT_EQ(queue->guestInLine.size(), 6u);
    for (game::Guest* g : queue->guestInLine) {
        EXPECT_TRUE(engine::ObjectPool::Get().IsSpawned(g->gameObject()));
        EXPECT_FALSE(g->IsInCar());
    }
}

}  // namespace
}  // namespace play_test
