// The queue's and the shuffle's decisions on plain data.
#include <gtest/gtest.h>

#include <map>

#include "game/Managers/BoardingRules.h"
#include "game/Managers/ShuffleRules.h"
#include "game/SO/GuestSO.h"
#include "platform/engine/Log.h"

namespace {

using game::ObjectColor;
constexpr ObjectColor R = ObjectColor::Red;
constexpr ObjectColor B = ObjectColor::Blue;
constexpr ObjectColor G = ObjectColor::Green;
constexpr ObjectColor Y = ObjectColor::Yellow;

// The expected value is an index into parked, with -1 meaning that no parked car can take a
// passenger of this colour.
struct PickCase {
    const char* name;
    std::vector<game::ParkedCarView> parked;
    ObjectColor color;
    int expected;
};

// Each view holds a colour, a full flag and a passenger count. The full flag outranks the count:
// in the "full car passed over" row, index 0 has four passengers but is full, so index 1 wins with
// one. A count of zero still qualifies, so an empty car must not be treated as no candidate.
TEST(PickReadyCar, MostPassengersWinsAndTiesKeepTheEarlierParked) {
    const std::vector<PickCase> cases = {
        {"no car", {}, R, -1},
        {"only other colours", {{B, false, 1}, {G, false, 0}}, R, -1},
        {"the fuller of two", {{R, false, 2}, {R, false, 3}}, R, 1},
        {"equal counts: first parked", {{R, false, 2}, {R, false, 2}}, R, 0},
        {"full car passed over", {{R, true, 4}, {R, false, 1}}, R, 1},
        {"only full cars", {{R, true, 4}}, R, -1},
        {"empty car still a candidate", {{B, false, 3}, {R, false, 0}}, R, 1},
    };
    for (const PickCase& c : cases) EXPECT_EQ(game::PickReadyCar(c.parked, c.color), c.expected) << c.name;
}

// The expected list is always a reordering of the queue: colours move forward, but none is added
// or lost, even when the seats outnumber the passengers.
struct SortCase {
    const char* name;
    std::vector<ObjectColor> queue;
    std::vector<game::ColorSeats> freeSeats, movable;
    std::vector<ObjectColor> expected;
};

TEST(SortGuestColors, SeatsOfParkedThenMovableCarsComeFirst) {
    // In the first row red has two seats and blue three, so the first two reds and the first three
    // blues are taken out. What is left, Y, R, B, G, follows in its old order. In the third row
    // blue offers four seats but only one blue waits, so one is taken and the third green falls to
    // the rest.
    const std::vector<SortCase> cases = {
        {"red 2 then blue 3, rest in order",
         {Y, B, R, B, R, R, B, B, G},
         {{R, 2}, {B, 3}},
         {},
         {R, R, B, B, B, Y, R, B, G}},
        {"fewer passengers than seats", {Y, R}, {{R, 4}}, {}, {R, Y}},
        {"movable cars after the parked ones",
         {G, G, B, R, G},
         {{R, 1}},
         {{G, 2}, {B, 4}},
         {R, G, G, B, G}},
        {"colour in both lists takes from what is left", {R, R, R, Y}, {{R, 1}}, {{R, 1}}, {R, R, R, Y}},
        {"nothing to fill keeps the order", {Y, B, R}, {}, {}, {Y, B, R}},
        {"empty queue", {}, {{R, 3}}, {}, {}},
    };
    for (const SortCase& c : cases)
        EXPECT_EQ(game::SortGuestColors(c.queue, c.freeSeats, c.movable), c.expected) << c.name;
}

// A repeated colour adds to its existing entry and keeps its position: blue is 3 + 1 = 4 and stays
// ahead of red. The position matters because SortGuestColors serves the totals in list order.
TEST(SortGuestColors, SeatsAddUpPerColourInOrderOfFirstAppearance) {
    std::vector<game::ColorSeats> totals;
    game::AddSeats(totals, B, 3);
    game::AddSeats(totals, R, 2);
    game::AddSeats(totals, B, 1);
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_EQ(totals[0].color, B);
    EXPECT_EQ(totals[0].seats, 4);
    EXPECT_EQ(totals[1].color, R);
    EXPECT_EQ(totals[1].seats, 2);
}

TEST(TopGuestColors, LineFirstThenTheColoursNotYetSpawned) {
    const std::vector<ObjectColor> line(10, R), queued(5, B);
    // The limit is an upper bound: 10 in line plus 5 queued give 15, although 50 were asked for.
    // With a limit of 3, the line gives R and G and the queued colours supply only B.
    EXPECT_EQ(game::TopGuestColors(line, queued, 50).size(), 15u);
    const auto three = game::TopGuestColors({R, G}, {B, Y}, 3);
    EXPECT_EQ(three, (std::vector<ObjectColor>{R, G, B}));
    EXPECT_TRUE(game::TopGuestColors(line, queued, 0).empty());
}

// ---- shuffle settling ----

TEST(ShuffleRuns, ConsecutiveColoursCollapse) {
    // Only neighbours merge. The last red stays a run of its own behind the blue one, so the runs
    // still tell the order in which colours reach the front.
    const auto runs = game::CollapseRuns({R, R, B, R});
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].color, R);
    EXPECT_EQ(runs[0].length, 2);
    EXPECT_EQ(runs[1].color, B);
    EXPECT_EQ(runs[1].length, 1);
    EXPECT_EQ(runs[2].color, R);
    EXPECT_EQ(runs[2].length, 1);
    EXPECT_TRUE(game::CollapseRuns({}).empty());
}

using Recolor = game::ShuffleOutcome::Recolor;

// The origin is the colour before the shuffle and current the one showing when it settles. The
// Pink default differs from the origin in nearly every table here, so a car that the outcome
// forgets to recolour shows up as Pink in the checks.
game::ShuffleCar Car(int id, int seats, ObjectColor origin, bool clear, ObjectColor current = ObjectColor::Pink) {
    game::ShuffleCar c;
    c.id = id;
    c.name = "car" + std::to_string(id);
    c.position = id;
    c.seats = seats;
    // Any seat count other than 4 or 6 becomes Big10Slots, so a mistyped count gives a ten-seat
    // size without an error.
    c.size = seats == 4 ? game::CarSize::Small4Slots
                        : (seats == 6 ? game::CarSize::Medium6Slots : game::CarSize::Big10Slots);
    c.origin = origin;
    c.current = current;
    c.clear = clear;
    return c;
}

// Final colour per car id after applying the outcome in order.
std::map<int, ObjectColor> Apply(const std::vector<game::ShuffleCar>& cars, const game::ShuffleOutcome& o) {
    // Starts from the current colours, not the origins, so restoring a car has to appear in the
    // outcome as a recolour. If a car is listed more than once, its last entry wins.
    std::map<int, ObjectColor> out;
    for (const auto& c : cars) out[c.id] = c.current;
    for (const Recolor& r : o.recolors) out[r.car] = r.color;
    return out;
}

TEST(SettleShuffle, SwapGivesTheFrontColourToTheClearCar) {
    engine::LogCapture log;
    // Red x4, Blue x2; clear 4-seat blue, blocked 4-seat red.
    const std::vector<game::ShuffleCar> cars = {Car(1, 4, B, true), Car(2, 4, R, false)};
    const auto o = game::SettleShuffle(game::CollapseRuns({R, R, R, R, B, B}), cars, {});
    // One swap recolours two cars but counts as one move.
    EXPECT_EQ(o.moved, 1);
    const auto colours = Apply(cars, o);
    EXPECT_EQ(colours.at(1), R);
    EXPECT_EQ(colours.at(2), B);
    EXPECT_FALSE(o.garage.has_value());
    // These checks match the log text itself, so rewording the messages breaks the test.
    EXPECT_TRUE(log.Has("abc change color of car1"));
    EXPECT_TRUE(log.Has("abc movedCar: 1"));
}

TEST(SettleShuffle, KeptCarsKeepTheirColourAndTheRestIsRestored) {
    engine::LogCapture log;
    // A clear 6-seat red car and a run of two reds: kept through the larger-car step.
    const std::vector<game::ShuffleCar> cars = {Car(1, 6, R, true, Y), Car(2, 4, G, false, B)};
    const auto o = game::SettleShuffle(game::CollapseRuns({R, R}), cars, {});
    // A keep counts as a move although the car ends with the colour it started with.
    EXPECT_EQ(o.moved, 1);
    const auto colours = Apply(cars, o);
    EXPECT_EQ(colours.at(1), R);
    EXPECT_EQ(colours.at(2), G);
    EXPECT_TRUE(log.Has("car1 exists"));
}

TEST(SettleShuffle, SeatsPerColourNeverChange) {
    // Several runs against a mixed board: whatever the swaps, seat totals per colour hold.
    const std::vector<game::ShuffleCar> cars = {Car(1, 4, B, true),  Car(2, 6, G, true),  Car(3, 4, R, false),
                                                Car(4, 6, R, false), Car(5, 10, Y, true), Car(6, 10, B, false),
                                                Car(7, 4, Y, true),  Car(8, 4, G, false)};
    // By origin the seats are blue 4 + 10 = 14, green 6 + 4 = 10, red 4 + 6 = 10 and yellow 10 + 4
    // = 14, and the final colours must give the same sums.
    const auto o = game::SettleShuffle(game::CollapseRuns({R, R, R, R, G, R, R, R, R, R, R, B, B, Y}), cars, {});
    std::map<ObjectColor, int> before, after;
    const auto colours = Apply(cars, o);
    for (const auto& c : cars) {
        before[c.origin] += c.seats;
        after[colours.at(c.id)] += c.seats;
    }
    EXPECT_EQ(before, after);
    // Restoring every car would also keep the totals equal, so this makes sure that the walk did
    // move something.
    EXPECT_GT(o.moved, 0);
}

TEST(SettleShuffle, AKeepThatReachesFourEndsTheWalk) {
    // Three swaps (moved 3), then a keep makes it 4 and stops before the yellow run.
    const std::vector<game::ShuffleCar> cars = {
        Car(1, 4, B, true), Car(2, 4, R, false),  // swap for the first red run
        Car(3, 4, B, true), Car(4, 4, G, false),  // swap for green
        Car(5, 4, B, true), Car(6, 4, R, false),  // swap for the second red run
        Car(7, 4, ObjectColor::Orange, true),     // kept for orange: moved 4
        Car(8, 4, B, true), Car(9, 4, Y, false),  // would swap for yellow
    };
    const std::vector<ObjectColor> queue = {R, R, R, R, G, G, G, G, R, R, R, R, ObjectColor::Orange,
                                            ObjectColor::Orange, ObjectColor::Orange, ObjectColor::Orange,
                                            Y, Y, Y, Y};
    const auto o = game::SettleShuffle(game::CollapseRuns(queue), cars, {});
    // Had the walk gone on to the yellow run, moved would be 5 and cars 8 and 9 would have traded
    // colours.
    EXPECT_EQ(o.moved, 4);
    const auto colours = Apply(cars, o);
    EXPECT_EQ(colours.at(8), B);  // untouched, back to its own colour
    EXPECT_EQ(colours.at(9), Y);
}

TEST(SettleShuffle, ASwapReachingFourDoesNotStopTheWalk) {
    // Keep (1), keep (2), keep (3), swap (4): the walk goes on and the last run still swaps.
    const std::vector<game::ShuffleCar> cars = {
        Car(1, 4, R, true), Car(2, 4, G, true), Car(3, 4, Y, true),
        Car(4, 4, B, true), Car(5, 4, ObjectColor::Pink, false),
        Car(6, 4, B, true), Car(7, 4, ObjectColor::Orange, false),
    };
    std::vector<ObjectColor> queue;
    // Four passengers of each colour make five runs of four, in the order of this list.
    for (ObjectColor c : {R, G, Y, ObjectColor::Pink, ObjectColor::Orange}) queue.insert(queue.end(), 4, c);
    const auto o = game::SettleShuffle(game::CollapseRuns(queue), cars, {});
    // Three keeps and two swaps. Together with the test above, this pins the stop to a keep that
    // reaches four, not to the count alone.
    EXPECT_EQ(o.moved, 5);
    const auto colours = Apply(cars, o);
    EXPECT_EQ(colours.at(6), ObjectColor::Orange);
    EXPECT_EQ(colours.at(7), B);
}

TEST(SettleShuffle, GarageFallbackSwapsOneQueuedRecord) {
    // No board swap possible: the clear car takes the front colour from a garage record.
    const std::vector<game::ShuffleCar> cars = {Car(1, 4, B, true, Y), Car(2, 6, G, false)};
    // The record must match both the front colour and the clear car's size. The first garage has
    // the size but not the colour, and the first record of the second garage is red but has six
    // seats. That leaves garage 1, record 1.
    const std::vector<std::vector<game::ShuffleQueued>> garages = {
        {{0, Y, game::CarSize::Small4Slots}},                                    // not the front colour
        {{0, R, game::CarSize::Medium6Slots}, {1, R, game::CarSize::Small4Slots}}};
    const auto o = game::SettleShuffle(game::CollapseRuns({R, R}), cars, garages);
    EXPECT_EQ(o.moved, 0);
    ASSERT_TRUE(o.garage.has_value());
    // The record receives blue, the clear car's origin, not the yellow it shows at the moment.
    // Otherwise the seats per colour would change.
    EXPECT_EQ(*o.garage, (game::ShuffleOutcome::GarageRecolor{1, 1, B}));
    const auto colours = Apply(cars, o);
    EXPECT_EQ(colours.at(1), R);
    EXPECT_EQ(colours.at(2), G);
}

TEST(SettleShuffle, NothingToSettleRestoresEveryCar) {
    struct Case {
        const char* name;
        std::vector<ObjectColor> queue;
        std::vector<game::ShuffleCar> cars;
        std::vector<std::vector<game::ShuffleQueued>> garages;
    };
    // The first three rows offer a red four-seat record, so a fallback that ran without checking
    // its conditions would be caught there.
    const std::vector<Case> cases = {
        // No passenger waiting, a garage still full: no first run, the fallback finds nothing.
        {"empty queue", {}, {Car(1, 4, B, true, R)}, {{{0, R, game::CarSize::Small4Slots}}}},
        // No clear car: the walk ends at once and the fallback has no partner.
        {"no clear car", {R, R}, {Car(1, 4, B, false, G)}, {{{0, R, game::CarSize::Small4Slots}}}},
        // The only clear car already shows the front colour after the flicker.
        {"clear car shows the colour", {R}, {Car(1, 4, B, true, R)}, {{{0, R, game::CarSize::Small4Slots}}}},
        {"no cars at all", {R}, {}, {}},
    };
    for (const Case& c : cases) {
        const auto o = game::SettleShuffle(game::CollapseRuns(c.queue), c.cars, c.garages);
        EXPECT_FALSE(o.garage.has_value()) << c.name;
        const auto colours = Apply(c.cars, o);
        // The row without cars has nothing to compare here. It checks that settling copes with an
        // empty board and names no garage record.
        for (const auto& car : c.cars) EXPECT_EQ(colours.at(car.id), car.origin) << c.name;
    }
}

// ---- passenger table ----

TEST(GuestSOFile, ReadsRowsAndLeavesOutBrokenOnes) {
    engine::LogCapture log;
    const auto so = game::GuestSO::Parse(
        R"({"guestInfos":[{"color":5,"guestAnimation":"guest_red"},{"color":42,"guestAnimation":"x"},
            "junk",{"color":0}]})",
        "test");
    // Broken rows do not fail the whole table. Colour 42 is dropped with a log message and the
    // bare string is skipped, while the row with colour 0 stays although it names no animation,
    // which leaves two of the four.
    ASSERT_TRUE(so.has_value());
    ASSERT_EQ(so->guestInfos.size(), 2u);
    EXPECT_EQ(so->guestInfos[0].color, R);
    EXPECT_EQ(so->guestInfos[0].guestAnimation, "guest_red");
    EXPECT_EQ(so->guestInfos[1].color, B);
    EXPECT_TRUE(log.Has("out of range"));
    // Unbound rows and colours without a row give no animation set.
    EXPECT_EQ(so->GetGuestAnimation(R), nullptr);
    EXPECT_EQ(so->GetGuestAnimation(G), nullptr);
    // The text is valid JSON, but its top level is an array instead of an object, and that rejects
    // the whole table.
    EXPECT_FALSE(game::GuestSO::Parse("[1,2]", "test").has_value());
}

}  // namespace
