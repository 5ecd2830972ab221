#include "tests/board/BoardFixture.h"

#include "platform/engine/Sprite.h"

namespace boardtest {
namespace {

using game::Car;
using game::Garage;

class Garages : public BoardFixture {
protected:
    Garage* G(size_t i) const { return board->garages[i]; }
    std::string Count(size_t i) const { return G(i)->carCount->text; }
    std::string Light(size_t i) const {
        return G(i)->carLight->enabled() ? G(i)->carLight->sprite() : std::string("off");
    }
    Vec3 Exit(engine::PolygonCollider2D* area) const {
        const Vec3 p = area->transform().position();
        return {p.x, p.y, p.y};
    }
    // Steps until the garage's released car has reached its exit.
    void LetOut(size_t g) {
        for (int i = 0; i < 300 && !G(g)->canReleaseCar; ++i) engine.StepFrames(1);
        ASSERT_TRUE(G(g)->canReleaseCar);
    }
};

TEST_F(Garages, ReleasesOneCarPerFreedExitAndCountsDown) {
    AddCar(Direction::Top, {3, 0});
    AddCar(Direction::Top, {-3, 0});
    AddGarage(Direction::Top, {0, -3},
              {Record(Direction::Top, {}, ObjectColor::Red), Record(Direction::Top, {}, ObjectColor::Green, CarSize::Medium6Slots),
               Record(Direction::Top, {}, ObjectColor::Yellow)});
    StartLevel();
    EXPECT_EQ(Count(0), "3");
    EXPECT_EQ(Light(0), "garage_light_red");
    EXPECT_EQ(board->carsInGame.size(), 2u);  // nothing comes out before an exit event

    CarNo(0)->OnClick();  // a car leaves its spot: the exit is tested
    ASSERT_EQ(board->carsInGame.size(), 3u);
    Car* red = CarNo(2);
    EXPECT_EQ(red->Color(), ObjectColor::Red);
    EXPECT_EQ(Count(0), "2");
    EXPECT_EQ(Light(0), "garage_light_green");
    EXPECT_FALSE(red->canClick);
    EXPECT_TRUE(Near(red->initPos, Exit(G(0)->entrance4Slot)));  // its spot from the release on
    LetOut(0);
    EXPECT_TRUE(red->canClick);
    EXPECT_TRUE(Near(red->transform().position(), Exit(G(0)->entrance4Slot)));
    engine.StepSeconds(0.3);  // the growth ends after the short drive
    EXPECT_EQ(red->transform().localScale(), (Vec3{1, 1, 1}));

    CarNo(1)->OnClick();  // the red car still stands in the exit
    EXPECT_EQ(Count(0), "2");

    red->OnClick();  // it drives off: its own tap frees the exit at once
    EXPECT_EQ(Count(0), "1");
    EXPECT_EQ(Light(0), "garage_light_yellow");
    LetOut(0);
    Car* green = CarNo(3);
    green->OnClick();
    EXPECT_EQ(Count(0), "0");
    EXPECT_EQ(Light(0), "off");
    EXPECT_TRUE(G(0)->garageInfo->cars.empty());
}

TEST_F(Garages, TheExitAreaFollowsTheNextCarsSize) {
    const struct {
        CarSize size;
        bool big;
    } cases[] = {{CarSize::Small4Slots, false}, {CarSize::Medium6Slots, false}, {CarSize::Big10Slots, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.size));
        board->Clear();
        level = std::make_shared<game::LevelData>();
        AddCar(Direction::Top, {3, 0});
        AddGarage(Direction::Right, {-3, -2}, {Record(Direction::Right, {}, ObjectColor::Blue, c.size)});
        StartLevel();
        CarNo(0)->OnClick();
        ASSERT_EQ(board->carsInGame.size(), 2u);
        LetOut(0);
        Car* out = CarNo(1);
        EXPECT_TRUE(Near(out->transform().position(), Exit(c.big ? G(0)->entrance10Slot : G(0)->entrance4Slot)));
        engine.StepSeconds(0.3);
        EXPECT_EQ(out->transform().localScale(), (Vec3{-1, 1, 1}));  // facing right: mirrored
    }
}

TEST_F(Garages, AnOccupiedExitHoldsTheQueueUntilALaterEventFindsItFree) {
    AddCar(Direction::Top, {3, 0});
    AddCar(Direction::Left, {0.5f, -1.3f});  // standing across the garage's exit
    AddCar(Direction::Top, {-3, 0});
    AddGarage(Direction::Top, {0, -3}, {Record(Direction::Top, {}, ObjectColor::Red)});
    StartLevel();
    CarNo(0)->OnClick();
    EXPECT_EQ(Count(0), "1");
    CarNo(1)->OnClick();  // the car in the exit leaves: this very event finds the exit free
    EXPECT_EQ(Count(0), "0");
}

TEST_F(Garages, AnEndingBoosterTestsTheExitEvenWhileACarIsStillDrivingOut) {
    AddCar(Direction::Top, {3, 0});
    AddGarage(Direction::Top, {-3, -3},
              {Record(Direction::Top, {}, ObjectColor::Red), Record(Direction::Top, {}, ObjectColor::Blue)});
    StartLevel();
    vars.isSelectingVipCar = true;
    CarNo(0)->OnClick();
    ASSERT_EQ(Count(0), "1");
    ASSERT_FALSE(G(0)->canReleaseCar);
    CarNo(1)->transform().SetPosition({-1, -1, -1});  // out of the exit already
    vars.isSelectingVipCar = false;
    EXPECT_EQ(Count(0), "0");
    // A booster switched on is no reason to look.
    vars.isUsingMagnet = true;
    EXPECT_EQ(Count(0), "0");
}

TEST_F(Garages, TheWinWaitsForQueuedGarageCars) {
    AddCar(Direction::Top, {3, 0});
    AddGarage(Direction::Top, {-3, -3}, {Record(Direction::Top, {}, ObjectColor::Red)});
    StartLevel();
    Car* car = CarNo(0);
    // The only board car leaves with the garage still full (its exit was never tested).
    board->carsInGame.clear();
    Car::OnMoveAway.Raise(car);
    EXPECT_EQ(wins, 0);
    EXPECT_FALSE(car->isLastCar);
    G(0)->garageInfo->cars.clear();
    Car::OnMoveAway.Raise(car);
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(car->isLastCar);
}

TEST_F(Garages, ADownwardGarageEndsTheGarageSetUp) {
    AddGarage(Direction::Left, {3, -3}, {Record(Direction::Left, {})});
    AddGarage(Direction::Down, {0, -3}, {Record(Direction::Down, {})});
    AddGarage(Direction::Top, {-3, -3}, {Record(Direction::Top, {})});
    engine::LogCapture log;
    StartLevel();
    EXPECT_EQ(board->garages.size(), 1u);
    EXPECT_TRUE(log.Has("garage 1 faces Down"));
}

TEST_F(Garages, AReleasedCarKeepsItsRecordWhenTheLevelRecordIsReplaced) {
    AddCar(Direction::Top, {3, 0});
    auto queued = Record(Direction::Top, {}, ObjectColor::Purple);
    AddGarage(Direction::Top, {-3, -3}, {queued});
    StartLevel();
    CarNo(0)->OnClick();
    Car* out = CarNo(1);
    EXPECT_EQ(out->carData, queued);
    level = std::make_shared<game::LevelData>();  // the next level's record arrives
    LetOut(0);
    out->ChangeDirection(Direction::Left, false);
    EXPECT_EQ(queued->direction, Direction::Left);
    EXPECT_EQ(out->Color(), ObjectColor::Purple);
}

}  // namespace
}  // namespace boardtest
