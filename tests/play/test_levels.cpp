// Whole levels played headless through the pointer, and the colour shuffle on a seeded board.
#include "PlayFixture.h"

#include <map>

#include "game/Managers/ShuffleRules.h"
#include "game/Objects/Garage.h"
#include "game/Tools/Autoplay.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteAnimator.h"

namespace play_test {
namespace {

constexpr ObjectColor R = ObjectColor::Red;
constexpr ObjectColor B = ObjectColor::Blue;
constexpr ObjectColor G = ObjectColor::Green;
constexpr ObjectColor Y = ObjectColor::Yellow;

class LevelPlayTest : public PlayFixture {};

TEST_F(LevelPlayTest, AHandMadeLevelIsWonThroughThePointer) {
    // Two rows: the red car behind the green one can go only once the green has left.
    AddCar(Direction::Top, {-2, 0}, G);
    AddCar(Direction::Top, {-2, -2}, R);
    AddCar(Direction::Top, {2, 0}, B, CarSize::Medium6Slots);
    AddGuests(R, 2);
    AddGuests(G, 4);
    AddGuests(B, 6);
    AddGuests(R, 2);
    Build();
    auto* autoplay = AddAutoplay();
    const int coins = vars.coin.Value();
    Start();
    RunUntilDone(autoplay);
    EXPECT_EQ(autoplay->result(), game::Autoplay::Result::Won) << autoplay->Summary();
    EXPECT_EQ(autoplay->taps(), 3);
    EXPECT_EQ(vars.currentLevel.Value(), 2);
    EXPECT_EQ(vars.coin.Value(), coins + game::GameDefine::COIN_WIN);
    EXPECT_TRUE(gameplay->isShowWin);
    EXPECT_TRUE(queue->guestList.empty());
    EXPECT_EQ(autoplay->Summary().rfind("autoplay: won level 1 taps=3 seconds=", 0), 0u) << autoplay->Summary();
}

TEST_F(LevelPlayTest, AWinPopupWithoutTheGamesOwnWinIsNoWin) {
    AddCar(Direction::Top, {0, 0}, G);
    AddGuests(G, 4);
    Build();
    auto* autoplay = AddAutoplay();
    Start();
    E().StepSeconds(0.5);
    gameplay->OnShowWin.Raise();  // as a late call from a level before would
    EXPECT_EQ(autoplay->result(), game::Autoplay::Result::Running) << autoplay->Summary();
    EXPECT_EQ(autoplay->levelsWon(), 0);
    EXPECT_EQ(autoplay->linesPrinted(), 0);
    RunUntilDone(autoplay);
    EXPECT_EQ(autoplay->result(), game::Autoplay::Result::Won) << autoplay->Summary();
    EXPECT_EQ(autoplay->taps(), 1);
}

TEST_F(LevelPlayTest, AHandMadeLevelIsLostWhenTheBaysFillWithTheWrongColours) {
    for (int i = 0; i < 6; ++i) AddCar(Direction::Top, {-3.75f + 1.5f * i, 0}, i % 2 ? B : G);
    AddGuests(R, 3);
    AddGuests(B, 3);
    Build();
    auto* autoplay = AddAutoplay();
    Start();
    RunUntilDone(autoplay);
    EXPECT_EQ(autoplay->result(), game::Autoplay::Result::Lost) << autoplay->Summary();
    EXPECT_EQ(autoplay->taps(), 5);
    EXPECT_EQ(vars.currentLevel.Value(), 1);
    EXPECT_TRUE(vars.isGameOver.Value());
    EXPECT_EQ(board->carsInParking.size(), 5u);
}

TEST_F(LevelPlayTest, GarageCarsJoinTheBoardAndTheLevelEndsWhenTheGarageIsEmpty) {
    AddCar(Direction::Top, {2, 0}, B);
    AddGarage(Direction::Top, {-2, -2}, {Record(Direction::Top, {0, 0}, R), Record(Direction::Top, {0, 0}, G)});
    AddGuests(R, 4);
    AddGuests(B, 4);
    AddGuests(G, 4);
    Build();
    auto* autoplay = AddAutoplay();
    Start();
    RunUntilDone(autoplay);
    EXPECT_EQ(autoplay->result(), game::Autoplay::Result::Won) << autoplay->Summary();
    EXPECT_EQ(autoplay->taps(), 3);
}

// ---- colour shuffle ----

class ShuffleTest : public PlayFixture {
protected:
    std::map<ObjectColor, int> SeatsByColor() const {
        std::map<ObjectColor, int> seats;
        for (game::Car* c : board->carsInGame) seats[c->Color()] += c->Slot();
        for (game::Garage* g : board->garages)
            for (const auto& r : g->garageInfo->cars) seats[r->eColor] += r->size == CarSize::Small4Slots ? 4 : 6;
        return seats;
    }
};

TEST_F(ShuffleTest, SeededShuffleHandsTheFrontColoursToClearCarsAndKeepsSeatsPerColour) {
    // Clear: blue, yellow (front row). Blocked behind them: red, green (same seats).
    AddCar(Direction::Top, {-2, 0}, B);
    AddCar(Direction::Top, {2, 0}, Y);
    AddCar(Direction::Top, {-2, -2}, R);
    AddCar(Direction::Top, {2, -2}, G);
    AddGuests(R, 4);
    AddGuests(G, 4);
    AddGuests(B, 4);
    AddGuests(Y, 4);
    Build();
    StartAndWalkIn();
    const auto before = SeatsByColor();
    engine::Random::Seed(77);
    board->RandomCarColor();
    EXPECT_TRUE(vars.isBlockInteract.Value());
    E().StepSeconds(1.1);
    EXPECT_TRUE(vars.isBlockInteract.Value());
    E().StepSeconds(0.2);
    EXPECT_FALSE(vars.isBlockInteract.Value());

    // Red then green at the front: the clear cars swapped with the blocked ones.
    EXPECT_EQ(CarNo(0)->Color(), R);
    EXPECT_EQ(CarNo(1)->Color(), G);
    EXPECT_EQ(CarNo(2)->Color(), B);
    EXPECT_EQ(CarNo(3)->Color(), Y);
    EXPECT_EQ(SeatsByColor(), before);
    // The record holds the new colours; the pictures follow.
    EXPECT_EQ(Level().carDatas.size(), 4u);
    EXPECT_EQ(data->levelData()->carDatas[0]->eColor, R);
    const game::CarInfoConfig* look = CarNo(0)->carSO->GetCarConfig(R, CarSize::Small4Slots);
    EXPECT_EQ(CarNo(0)->carAnimator->controller()->name, look->carAnimation.name);
}

TEST_F(ShuffleTest, ParkedCarsAreNeverTouchedAndNobodyWaitingRestoresEveryColour) {
    AddCar(Direction::Top, {-2, 0}, B);
    AddCar(Direction::Top, {2, 0}, Y);
    AddCar(Direction::Top, {0, -2}, G);
    Build();
    StartAndWalkIn();
    Park(CarNo(2));
    board->RandomCarColor();
    E().StepSeconds(0.35);
    EXPECT_EQ(CarNo(2)->Color(), G);  // parked: no flicker
    E().StepSeconds(1.0);
    EXPECT_EQ(CarNo(0)->Color(), B);
    EXPECT_EQ(CarNo(1)->Color(), Y);
    EXPECT_EQ(CarNo(2)->Color(), G);
    EXPECT_FALSE(vars.isBlockInteract.Value());
}

TEST_F(ShuffleTest, ColoursBeforeTheShuffleBelongToTheCarNotItsPlaceInTheList) {
    // A parked red car fills up during the shuffle and leaves the list; the cars after it
    // must still get their own colours back.
    AddCar(Direction::Top, {-3, 0}, R);
    AddCar(Direction::Top, {0, 0}, B);
    AddCar(Direction::Top, {0, -2}, G);   // blocked
    AddCar(Direction::Top, {3, 0}, Y);
    Build();
    StartAndWalkIn();
    game::Car* red = CarNo(0);
    Park(red);
    board->RandomCarColor();
    E().StepSeconds(0.4);
    for (int i = 0; i < red->Slot(); ++i)
        red->AddGuest(engine::GameObject::Create("Seated")->AddComponent<game::Guest>());
    ASSERT_EQ(board->carsInGame.size(), 3u);
    E().StepSeconds(1.0);
    EXPECT_EQ(CarNo(0)->Color(), B);
    EXPECT_EQ(CarNo(1)->Color(), G);
    EXPECT_EQ(CarNo(2)->Color(), Y);
}

TEST_F(ShuffleTest, APictureChangeDiesWithItsCarAndAMissingLookKeepsThePicture) {
    AddCar(Direction::Top, {-2, 0}, B);
    AddCar(Direction::Top, {2, 0}, Y);
    Build();
    StartAndWalkIn();
    game::Car* car = CarNo(0);
    const std::string shown = car->carAnimator->controller()->name;

    // A table without the look of the new colour: the record changes, the picture stays.
    game::CarSO partial;
    car->carSO = &partial;
    {
        engine::LogCapture log;
        car->ChangeColor(R);
        E().StepSeconds(0.5);
        EXPECT_EQ(car->Color(), R);
        EXPECT_EQ(car->carAnimator->controller()->name, shown);
        EXPECT_TRUE(log.Has("keeps its picture"));
    }
    car->carSO = CarNo(1)->carSO;

    // A change still pending when the car is destroyed never lands (ASan sees to that).
    car->ChangeColor(G);
    board->carsInGame.erase(board->carsInGame.begin());
    engine::GameObject::Destroy(car->gameObject());
    E().StepSeconds(0.5);
    EXPECT_EQ(board->carsInGame.size(), 1u);
}

TEST_F(ShuffleTest, GarageFallbackRecolorsOneQueuedCarWhenNoBoardSwapFits) {
    // One clear blue car; the front wants red, which only the garage holds.
    AddCar(Direction::Top, {2, 0}, B);
    AddGarage(Direction::Top, {-2, -3}, {Record(Direction::Top, {0, 0}, R)});
    AddCar(Direction::Top, {-2, -1.2f}, Y);  // stands on the garage exit, so the garage holds its car
    AddGuests(R, 2);
    Build();
    StartAndWalkIn();
    ASSERT_EQ(board->garages.size(), 1u);
    ASSERT_EQ(board->garages[0]->QueuedCount(), 1);
    const auto before = SeatsByColor();
    board->RandomCarColor();
    E().StepSeconds(1.3);
    const auto after = SeatsByColor();
    EXPECT_EQ(after, before);
    EXPECT_EQ(board->garages[0]->garageInfo->cars[0]->eColor, B);
    EXPECT_EQ(CarNo(0)->Color(), R);
    EXPECT_EQ(CarNo(1)->Color(), Y);
}

}  // namespace
}  // namespace play_test
