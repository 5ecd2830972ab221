// The solver's rules on hand-made models: boarding, bays, garages, win and lose, the
// tutorial, and the search.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/Tools/LevelSolver.h"

namespace {

using namespace game;
using namespace game::levels;

// A model without geometry: cars, who blocks whom, garages and the queue.
struct ModelBuilder {
    LevelModel m;

    int Car(ObjectColor c, int seats = 4, std::initializer_list<int> blockers = {}) {
        SolverCar car;
        car.color = c;
        car.seats = seats;
        car.index = m.boardCars();
        for (int b : blockers) car.blockers.set(b);
        m.cars.push_back(car);
        return static_cast<int>(m.cars.size()) - 1;
    }
    // A garage whose queue is `colors`; each released car stands over its exit.
    int Garage(std::initializer_list<ObjectColor> colors) {
        SolverGarage g;
        const int id = static_cast<int>(m.garages.size());
        int k = 0;
        for (ObjectColor c : colors) {
            SolverCar car;
            car.color = c;
            car.garage = id;
            car.index = k++;
            g.cars.push_back(static_cast<int>(m.cars.size()));
            m.cars.push_back(car);
        }
        for (int i : g.cars) g.overExit4.set(i), g.overExit10.set(i);
        m.garages.push_back(g);
        return id;
    }
    void Queue(std::initializer_list<std::pair<ObjectColor, int>> groups) {
        for (auto [c, n] : groups) {
            m.groupColors.push_back(c);
            for (int i = 0; i < n; ++i) m.passengers.push_back(c);
        }
    }
};

constexpr ObjectColor R = ObjectColor::Red, B = ObjectColor::Blue, G = ObjectColor::Green, Y = ObjectColor::Yellow;

TEST(SolverRules, FrontPassengerBoardsTheFullestParkedCarOfItsColourEarlierOnATie) {
    struct Case {
        const char* name;
        std::vector<std::pair<ObjectColor, int>> queue;
        std::vector<int> taps;                    // cars 0 and 1 red with six seats, 2 blue
        std::vector<std::pair<int, int>> parked;  // (car, passengers) left in the bays, parking order
    };
    const Case cases[] = {
        {"the first red takes the front", {{R, 1}, {B, 1}, {R, 11}}, {0}, {{0, 1}}},
        {"a second red waits empty", {{R, 1}, {B, 1}, {R, 11}}, {0, 1}, {{0, 1}, {1, 0}}},
        {"the fuller red fills first", {{R, 1}, {B, 1}, {R, 5}, {G, 1}}, {1, 0, 2}, {{0, 0}, {2, 1}}},
        {"a tie goes to the car parked first", {{B, 1}, {R, 6}, {G, 1}}, {0, 1, 2}, {{1, 0}, {2, 1}}},
        {"... whichever that is", {{B, 1}, {R, 6}, {G, 1}}, {1, 0, 2}, {{0, 0}, {2, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelBuilder b;
        b.Car(R, 6);
        b.Car(R, 6);
        b.Car(B, 4);
        for (auto [color, n] : c.queue) b.Queue({{color, n}});
        Rules rules(b.m);
        SolverState s = rules.Start();
        ASSERT_EQ(rules.Play(s, c.taps), static_cast<int>(c.taps.size()));
        std::vector<std::pair<int, int>> parked;
        for (int i = 0; i < s.parkedCount; ++i) parked.push_back({s.parked[i].car, s.parked[i].filled});
        EXPECT_EQ(parked, c.parked);
    }
}

TEST(SolverRules, AFullCarFreesItsBayAndTheLastOneWins) {
    ModelBuilder b;
    b.Car(R);
    b.Car(B);
    b.Queue({{B, 4}, {R, 4}});
    Rules rules(b.m);
    SolverState s = rules.Start();
    ASSERT_TRUE(rules.Tap(s, 0));  // red waits: the front wants blue
    EXPECT_EQ(s.parkedCount, 1);
    EXPECT_EQ(s.boarded, 0);
    ASSERT_TRUE(rules.Tap(s, 1));  // blue fills and leaves, then red fills
    EXPECT_EQ(s.parkedCount, 0);
    EXPECT_EQ(s.boarded, 8);
    EXPECT_EQ(s.outcome, Outcome::Won);
}

TEST(SolverRules, LostOnlyWhenFiveParkedCarsCannotTakeTheFront) {
    ModelBuilder b;
    for (int i = 0; i < 5; ++i) b.Car(R);
    b.Car(B);
    b.Queue({{B, 4}, {R, 20}});
    Rules rules(b.m);
    SolverState s = rules.Start();
    ASSERT_EQ(rules.Play(s, {0, 1, 2, 3}), 4);
    EXPECT_EQ(s.outcome, Outcome::Playing) << "a bay is still open";
    ASSERT_TRUE(rules.Tap(s, 4));
    EXPECT_EQ(s.outcome, Outcome::Lost);
    EXPECT_FALSE(rules.Tap(s, 5)) << "nothing is taken after the loss";

    // The fifth car taking the front is no loss.
    SolverState t = rules.Start();
    ASSERT_EQ(rules.Play(t, {0, 1, 2, 3, 5}), 5);
    EXPECT_EQ(t.outcome, Outcome::Playing);
    EXPECT_EQ(t.boarded, 20) << "blue, then the four reds, filled and gone";
    EXPECT_EQ(t.parkedCount, 0);
}

TEST(SolverRules, BlockedWalledAndBaylessTapsChangeNothing) {
    ModelBuilder b;
    b.Car(R, 4, {1});  // waits on car 1
    b.Car(B);
    b.Car(G);
    b.m.cars[2].walled = true;
    b.Queue({{B, 4}, {R, 4}, {G, 4}});
    Rules rules(b.m);
    SolverState s = rules.Start();
    const SolverState before = s;
    EXPECT_FALSE(rules.Tap(s, 0));
    EXPECT_FALSE(rules.Tap(s, 2));
    EXPECT_EQ(s, before);
    std::vector<int> legal;
    rules.LegalTaps(s, legal);
    EXPECT_EQ(legal, std::vector<int>{1});
    ASSERT_TRUE(rules.Tap(s, 1));
    EXPECT_TRUE(rules.Tap(s, 0)) << "the blocker has left";
}

TEST(SolverRules, GaragesReleaseOnATakenTapWhenTheirExitIsFree) {
    ModelBuilder b;
    const int a = b.Car(R);
    const int c = b.Car(B);
    b.Garage({G, Y});
    const int g0 = 2, g1 = 3;
    b.m.garages[0].overExit4.set(c);  // car 1 stands over the exit
    b.m.garages[0].overExit10.set(c);
    b.Queue({{R, 4}, {B, 4}, {G, 4}, {Y, 4}});
    Rules rules(b.m);
    SolverState s = rules.Start();
    ASSERT_TRUE(rules.Tap(s, a));
    EXPECT_FALSE(s.standing.test(g0)) << "the exit is taken";
    ASSERT_TRUE(rules.Tap(s, c));
    EXPECT_TRUE(s.standing.test(g0)) << "the tapped car is already off the exit";
    ASSERT_TRUE(rules.Tap(s, g0));
    EXPECT_TRUE(s.standing.test(g1)) << "tapping the released car frees the exit at once";
    EXPECT_EQ(s.outcome, Outcome::Playing);
    ASSERT_TRUE(rules.Tap(s, g1));
    EXPECT_EQ(s.outcome, Outcome::Won);
}

TEST(SolverRules, AGarageBehindACarThatNeverLeavesKeepsItsCars) {
    ModelBuilder b;
    b.Car(R);
    b.Car(B);
    b.Garage({G});
    b.m.garages[0].overExit4.set(1);  // car 1 stands on the exit and faces a wall
    b.m.cars[1].walled = true;
    b.Queue({{R, 4}, {B, 4}, {G, 4}});
    Rules rules(b.m);
    SolverState s = rules.Start();
    ASSERT_TRUE(rules.Tap(s, 0));
    EXPECT_EQ(s.outcome, Outcome::Playing);
    EXPECT_FALSE(s.standing.test(2)) << "the exit is taken";
    std::vector<int> legal;
    rules.LegalTaps(s, legal);
    EXPECT_TRUE(legal.empty());
    const SolveResult r = Solve(b.m);
    EXPECT_FALSE(r.won);
    EXPECT_TRUE(r.exhausted);
}

TEST(SolverRules, ACarReleasedThisTapIsNotSeenByTheNextGarage) {
    ModelBuilder b;
    b.Car(R);
    b.Garage({G});  // car 1
    b.Garage({B});  // car 2; garage 0's released car would stand over its exit
    b.m.garages[1].overExit4.set(1);
    b.m.garages[1].overExit10.set(1);
    b.Queue({{R, 4}, {G, 4}, {B, 4}});
    Rules rules(b.m);
    SolverState s = rules.Start();
    ASSERT_TRUE(rules.Tap(s, 0));
    EXPECT_TRUE(s.standing.test(1));
    EXPECT_TRUE(s.standing.test(2));
}

TEST(SolverRules, TheTutorialLetsOnlyItsCarAnswer) {
    ModelBuilder b;
    b.Car(B, 4, {1});  // behind the red one
    b.Car(R);
    b.Car(Y);
    b.Queue({{R, 4}, {B, 4}, {Y, 4}});
    b.m.tutorial = true;
    Rules rules(b.m);
    SolverState s = rules.Start();
    EXPECT_EQ(s.tutorialCar, 1);
    EXPECT_FALSE(rules.Tap(s, 2)) << "yellow is free but not the step's car";
    ASSERT_TRUE(rules.Tap(s, 1));
    EXPECT_EQ(s.tutorialCar, 0);
    ASSERT_TRUE(rules.Tap(s, 0));
    EXPECT_EQ(s.tutorialCar, 2);
    ASSERT_TRUE(rules.Tap(s, 2));
    EXPECT_EQ(s.outcome, Outcome::Won);
    EXPECT_EQ(CheckTutorial(b.m), "");

    // Groups in an order the board cannot follow: blue's car is still blocked at step 1.
    ModelBuilder bad;
    bad.Car(B, 4, {1});
    bad.Car(R);
    bad.Queue({{B, 4}, {R, 4}});
    bad.m.tutorial = true;
    EXPECT_EQ(CheckTutorial(bad.m), "tutorial step 1 (Blue) finds no free car of its colour");

    ModelBuilder many;
    for (ObjectColor c : {R, B, G, Y, R}) many.Car(c);
    many.Queue({{R, 4}, {B, 4}, {G, 4}, {Y, 4}, {R, 4}});
    many.m.tutorial = true;
    EXPECT_EQ(CheckTutorial(many.m), "the tutorial level has 5 passenger groups; at most 4");
}

// Five waiting reds fill the bays unless the blue car, hidden behind red ones, is dug out first.
TEST(SolverSearch, FindsTheOrderThatKeepsABayOpen) {
    ModelBuilder b;
    const int blue = b.Car(B, 4, {1, 2});
    b.Car(R, 4);
    b.Car(R, 4);
    for (int i = 0; i < 4; ++i) b.Car(G);
    b.Queue({{B, 4}, {R, 8}, {G, 16}});
    const SolveResult r = Solve(b.m);
    ASSERT_TRUE(r.won);
    Rules rules(b.m);
    SolverState s = rules.Start();
    EXPECT_EQ(rules.Play(s, r.taps), static_cast<int>(r.taps.size()));
    EXPECT_EQ(s.outcome, Outcome::Won);
    EXPECT_EQ(r.taps.size(), 7u);
    // At most four cars may wait, so blue is out by the fifth tap.
    EXPECT_LT(std::find(r.taps.begin(), r.taps.end(), blue) - r.taps.begin(), 5);
}

// Blue waits behind four reds; a green parked before blue fills the fifth bay sooner
// or later. Open taps along the win: 5, 4, 3, 2, 2 (blue or green), then the green.
TEST(SolverSearch, DeadEndsAreTheOpenTapsAfterWhichNoOrderWins) {
    ModelBuilder b;
    b.Car(B, 4, {1, 2, 3, 4});
    for (int i = 0; i < 4; ++i) b.Car(R);
    b.Car(G);
    b.Queue({{B, 4}, {R, 16}, {G, 4}});
    const SolveResult r = Solve(b.m);
    ASSERT_TRUE(r.won);
    ASSERT_EQ(r.taps.size(), 6u);
    EXPECT_EQ(r.taps.back(), 5);
    EXPECT_DOUBLE_EQ(r.branching, 17.0 / 6.0);
    EXPECT_DOUBLE_EQ(r.deadEndRate, 5.0 / 17.0);
}

TEST(SolverSearch, ReportsAProvenDeadEndAndAGivenUpSearchApart) {
    ModelBuilder b;
    b.Car(R, 4, {1});
    b.Car(B, 4, {0});  // each waits on the other
    b.Queue({{R, 4}, {B, 4}});
    SolveResult r = Solve(b.m);
    EXPECT_FALSE(r.won);
    EXPECT_TRUE(r.exhausted);

    ModelBuilder wide;
    for (int i = 0; i < 12; ++i) wide.Car(i % 2 ? R : B);
    wide.Queue({{G, 4}});  // nothing can ever board: every order loses
    SolveOptions o;
    o.nodeBudget = 5;
    r = Solve(wide.m, o);
    EXPECT_FALSE(r.won);
    EXPECT_FALSE(r.exhausted);
    EXPECT_EQ(r.nodes, 5);
}

TEST(SolverSearch, TapTargetsNameFileRecords) {
    ModelBuilder b;
    b.Car(R);
    b.Car(B);
    b.Garage({G, Y});
    const std::vector<TapTarget> t = TapTargets(b.m, {1, 3, 0});
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].garage, -1);
    EXPECT_EQ(t[0].index, 1);
    EXPECT_EQ(t[1].garage, 0);
    EXPECT_EQ(t[1].index, 1);
    EXPECT_EQ(t[2].index, 0);
}

}  // namespace
