// The solver's tap order replayed in the real level scene through the pointer, and a
// board that disagrees with the solver caught at the first refused tap.
#include "../play/PlayFixture.h"

#include "game/Tools/Autoplay.h"
#include "game/Tools/LevelSolver.h"

namespace {

using namespace play_test;
constexpr ObjectColor R = ObjectColor::Red;
constexpr ObjectColor G = ObjectColor::Green;
constexpr ObjectColor B = ObjectColor::Blue;
constexpr ObjectColor Y = ObjectColor::Yellow;

class SolveReplayTest : public PlayFixture {
protected:
    game::Autoplay* AddSolver() {
        game::Autoplay* a = AddAutoplay();
        a->solve = true;
        a->assets = SharedAssets::Get().board;
        return a;
    }
    // Level 1 is the tutorial; these tests play level 2.
    void TrivialFirstLevel() {
        AddCar(Direction::Top, {0, 0}, R, CarSize::Small4Slots, 1);
        AddGuests(R, 4, 1);
    }
};

TEST_F(SolveReplayTest, TheSolversOrderWinsALevelWithAGarageAndAHiddenCar) {
    TrivialFirstLevel();
    AddCar(Direction::Top, {-2, 0}, G, CarSize::Small4Slots, 2);
    AddCar(Direction::Top, {-2, -2}, R, CarSize::Small4Slots, 2);  // behind the green one
    AddCar(Direction::Top, {2, 0}, B, CarSize::Medium6Slots, 2);
    AddGarage(Direction::Top, {0, -4.5f}, {Record(Direction::Top, {}, Y)}, 2);
    AddGuests(R, 2, 2);
    AddGuests(G, 4, 2);
    AddGuests(B, 6, 2);
    AddGuests(R, 2, 2);
    AddGuests(Y, 4, 2);
    Build();
    auto* autoplay = AddSolver();
    Start(2);
    RunUntilDone(autoplay);
    EXPECT_EQ(autoplay->result(), game::Autoplay::Result::Won) << autoplay->Summary();
    EXPECT_EQ(autoplay->taps(), 4);
    EXPECT_TRUE(queue->guestList.empty());
}

TEST_F(SolveReplayTest, ABoardThatDisagreesWithTheSolverEndsThePlayAtTheRefusedTap) {
    TrivialFirstLevel();
    AddCar(Direction::Top, {-2, 0}, R, CarSize::Small4Slots, 2);
    AddCar(Direction::Top, {2, 0}, B, CarSize::Small4Slots, 2);
    AddGuests(R, 4, 2);
    AddGuests(B, 4, 2);
    Build();
    auto* autoplay = AddSolver();
    Start(2);
    E().StepFrames(2);
    // The blue car is moved in front of the red one behind the solver's back: its plan
    // (red first) is read from the level record.
    ASSERT_EQ(board->carsInGame.size(), 2u);
    board->carsInGame[1]->transform().SetPosition({-2, 1.8f, 1.8f});
    engine::LogCapture log;
    RunUntilDone(autoplay);
    EXPECT_EQ(autoplay->result(), game::Autoplay::Result::Lost);
    EXPECT_EQ(autoplay->taps(), 1);
    EXPECT_TRUE(log.Has("autoplay: level 2: the game did not take tap 1 of the solver's order (Red car facing Top)"));
}

TEST_F(SolveReplayTest, ALevelBreakingTheRulesIsNotPlayed) {
    TrivialFirstLevel();
    AddCar(Direction::Top, {-2, 0}, R, CarSize::Small4Slots, 2);
    AddGuests(R, 3, 2);  // a seat short of riders
    Build();
    auto* autoplay = AddSolver();
    engine::LogCapture log;
    Start(2);
    RunUntilDone(autoplay, 20);
    EXPECT_EQ(autoplay->result(), game::Autoplay::Result::Lost);
    EXPECT_EQ(autoplay->taps(), 0);
    EXPECT_TRUE(log.Has("autoplay: level 2 breaks the level rules: Red: 3 passengers for 4 seats"));
}

}  // namespace
