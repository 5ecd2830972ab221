/*
 * Checks the car table's lookups, its JSON reading and writing, and its list of faults. Most tests
 * start from one small table in which a value encodes the row and size it belongs to, so a result
 * shows where it was taken from. Shapes and sprites of right-hand facings are borrowed from the
 * left-hand ones, while arrows belong to each facing; the tests keep these two rules apart.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/SO/CarSO.h"
#include "platform/engine/Log.h"

using namespace game;
using engine::Vec2;

namespace {

// A small table whose rows can be told apart: the first point's x of a shape is its
// facing, its y the size; arrow offsets likewise.
CarSO Fixture() {
    CarSO so;
    for (int d = 0; d < 8; ++d) {
        CarDirection row;
        row.direction = static_cast<Direction>(d);
        row.arrowSprite = "arrow_" + std::to_string(d);
        for (int s = 0; s < 3; ++s) {
            // Only the facings drawn in their own right carry shapes.
            if (d == 0 || d >= 4)
                row.colliderConfigs.push_back({static_cast<CarSize>(s),
                                               {Vec2(float(d), float(s)), {1, 1}, {0, 1}},
                                               {Vec2(float(d), float(s) + 0.5f), {1, 1}, {0, 1}}});
            // All eight facings get an arrow offset, also those without shapes.
            row.offsetArrows.push_back({static_cast<CarSize>(s), Vec2(float(d), float(s))});
        }
        so.carDirections.push_back(row);
    }
    // Two rows with the same colour and size, so a lookup has to choose between them.
    so.carConfigs.push_back({ObjectColor::Red, CarSize::Medium6Slots, {"first", {}, "p"}});
    so.carConfigs.push_back({ObjectColor::Red, CarSize::Medium6Slots, {"second", {}, "p"}});
    so.carSlots.push_back({CarSize::Small4Slots, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}});
    so.garageLights.push_back({ObjectColor::Green, "light_green"});
    return so;
}

// Facing d uses row (8 - d) % 8 when it points right: TopRight is 1 and uses 7, Right is 2 and
// uses 6. The other facings use their own row.
TEST(CarTable, RightFacingShapesAreTheLeftFacingOnes) {
    const CarSO so = Fixture();
    struct Case {
        Direction asked;
        int rowUsed;
    } cases[] = {
        {Direction::Top, 0},     {Direction::TopRight, 7}, {Direction::Right, 6}, {Direction::DownRight, 5},
        {Direction::Down, 4},    {Direction::DownLeft, 5}, {Direction::Left, 6},  {Direction::TopLeft, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.asked));
        for (int s = 0; s < 3; ++s) {
            const ColliderConfig* cfg = so.GetColliderConfig(c.asked, static_cast<CarSize>(s));
            // ASSERT stops the test here, before a null pointer is dereferenced.
            ASSERT_NE(cfg, nullptr);
            // Touch shapes carry an extra 0.5 in y, so returning the movement shape by mistake
            // would show.
            EXPECT_EQ(cfg->touchCollider[0], Vec2(float(c.rowUsed), s + 0.5f));
            const auto* move = so.GetCarCollider(c.asked, static_cast<CarSize>(s));
            ASSERT_NE(move, nullptr);
            EXPECT_EQ((*move)[0], Vec2(float(c.rowUsed), float(s)));
            // The arrow is the facing's own, never the mirrored row's.
            EXPECT_EQ(so.GetOffsetArrow(c.asked, static_cast<CarSize>(s)), Vec2(float(ToInt(c.asked)), float(s)));
        }
        EXPECT_EQ(so.GetCarDirection(c.asked)->arrowSprite, "arrow_" + std::to_string(ToInt(c.asked)));
    }
}

TEST(CarTable, MissingRowsGiveNull) {
    CarSO so = Fixture();
    engine::LogCapture log;
    // Casts make facings and sizes that no row has, on both sides of the valid range. These
    // lookups answer null and stay silent, leaving it to the caller to decide whether that
    // matters.
    EXPECT_EQ(so.GetColliderConfig(static_cast<Direction>(9), CarSize::Small4Slots), nullptr);
    EXPECT_EQ(so.GetCarCollider(static_cast<Direction>(-1), CarSize::Small4Slots), nullptr);
    EXPECT_EQ(so.GetCarDirection(static_cast<Direction>(8)), nullptr);
    EXPECT_EQ(so.GetColliderConfig(Direction::Top, static_cast<CarSize>(3)), nullptr);
    EXPECT_EQ(so.GetCarSlot(CarSize::Big10Slots), nullptr);
    EXPECT_EQ(so.GetCarConfig(ObjectColor::Blue, CarSize::Medium6Slots), nullptr);
    EXPECT_EQ(so.GetGarageLightSprite(ObjectColor::Red), nullptr);
    EXPECT_TRUE(log.Lines().empty());

    // A facing whose left twin is missing has no shapes even though its own row is there.
    so.carDirections.erase(so.carDirections.begin() + 7);
    // Row 7, TopLeft, is gone. TopRight would borrow its shapes from there, so it has none, while
    // the lookup of its own row still succeeds.
    EXPECT_EQ(so.GetColliderConfig(Direction::TopRight, CarSize::Small4Slots), nullptr);
    EXPECT_NE(so.GetCarDirection(Direction::TopRight), nullptr);

    // A missing arrow offset is a configuration fault: logged, centre of the car.
    EXPECT_EQ(so.GetOffsetArrow(Direction::TopLeft, CarSize::Small4Slots), Vec2(0, 0));
    EXPECT_TRUE(log.Has("CarSO: no arrow offset for TopLeft Small4Slots"));
}

TEST(CarTable, LookupsGiveTheFirstMatchingRow) {
    const CarSO so = Fixture();
    EXPECT_EQ(so.GetCarConfig(ObjectColor::Red, CarSize::Medium6Slots)->carAnimation.name, "first");
    EXPECT_EQ(so.GetCarSlot(CarSize::Small4Slots)->SlotCount(), 4);
    EXPECT_EQ(*so.GetGarageLightSprite(ObjectColor::Green), "light_green");
}

TEST(CarTable, SpritesOfRightFacingCarsAreTheLeftOnesMirrored) {
    // Only three facings have a sprite. Right finds Left's and TopRight finds TopLeft's; Down has
    // neither its own nor a twin to borrow from, so it gives null.
    CarAnimation a{"car_x", {{Direction::Top, "t"}, {Direction::TopLeft, "tl"}, {Direction::Left, "l"}}, "parked"};
    EXPECT_EQ(*a.SpriteFor(Direction::TopRight), "tl");
    EXPECT_EQ(*a.SpriteFor(Direction::Right), "l");
    EXPECT_EQ(*a.SpriteFor(Direction::Top), "t");
    EXPECT_EQ(a.SpriteFor(Direction::Down), nullptr);
}

TEST(CarTable, WritesAndReadsBackTheSameTable) {
    const CarSO so = Fixture();
    auto back = CarSO::Parse(so.ToJson(), "test");
    ASSERT_TRUE(back.has_value());
    // Compared as text, which covers every field that is written, in order.
    EXPECT_EQ(back->ToJson(), so.ToJson());
}

TEST(CarTable, BadRowsAreLeftOutAndBrokenTextIsRefused) {
    engine::LogCapture log;
    auto so = CarSO::Parse(R"({
        "carDirections":[{"direction":9,"arrowSprite":"a"},
                         {"direction":0,"arrowSprite":"up","colliderConfigs":[{"size":5},{"size":0,"colliderPoints":[{"x":1,"y":2}]}]}],
        "carConfigs":[{"color":11,"size":0,"carAnimation":{"name":"n"}},{"color":0,"size":0}],
        "carSlots":[{"size":1,"slotPositions":[{"x":0,"y":0},"seat"]},{"size":0,"slotPositions":[{"x":0.5,"y":0}]}],
        "garageLights":[{"color":3,"lightSprite":7},{"color":3,"lightSprite":"orange"}]})",
                           "Car table");
    ASSERT_TRUE(so.has_value());
    // The row with facing 9 is dropped whole. In the second row only the shape with size 5 goes,
    // and the row itself stays.
    ASSERT_EQ(so->carDirections.size(), 1u);
    ASSERT_EQ(so->carDirections[0].colliderConfigs.size(), 1u);
    EXPECT_EQ(so->carDirections[0].colliderConfigs[0].colliderPoints[0], Vec2(1, 2));
    EXPECT_TRUE(so->carConfigs.empty());  // unknown colour; no sprite set
    // One unreadable seat drops the whole slot row, unlike a bad shape, which leaves its row in
    // place.
    ASSERT_EQ(so->carSlots.size(), 1u);
    EXPECT_EQ(so->carSlots[0].size, CarSize::Small4Slots);
    // The first row for this colour has a number as its sprite and is left out, so the lookup
    // reaches the second.
    EXPECT_EQ(*so->GetGarageLightSprite(ObjectColor::Orange), "orange");
    // The messages count positions in the source text: carDirections[1] is named so although it
    // ends up at index 0 of the result.
    for (const char* fragment : {"carDirections[0]: 'direction' = 9", "carDirections[1] colliderConfigs[0]: 'size' = 5",
                                 "carConfigs[0]: 'color' = 11", "carConfigs[1]: has no carAnimation",
                                 "carSlots[0] slotPositions[1]", "garageLights[0]: 'lightSprite' = 7"})
        EXPECT_TRUE(log.Has(fragment)) << fragment;

    for (const char* text : {"", "[]", "{\"carDirections\":["}) {
        // A new capture for each text, so a line logged for the one before cannot satisfy the
        // check.
        engine::LogCapture broken;
        EXPECT_FALSE(CarSO::Parse(text, "Car table").has_value());
        EXPECT_TRUE(broken.Has("not a car table"));
    }
}

TEST(CarTable, FaultsNameWhatACarWouldMiss) {
    CarSO so = Fixture();
    std::vector<std::string> faults = so.Faults();
    // Captures the list by reference, so after faults is assigned again below the same lambda
    // searches the new list.
    auto has = [&](const std::string& f) { return std::find(faults.begin(), faults.end(), f) != faults.end(); };
    // The fixture has seats for the small car only, and its one sprite set is named but holds no
    // sprites.
    EXPECT_TRUE(has("no seats for Medium6Slots"));
    EXPECT_TRUE(has("no sprites for Blue Small4Slots"));
    EXPECT_TRUE(has("no Top sprite for Red Medium6Slots"));
    EXPECT_FALSE(has("no shapes for TopRight Small4Slots"));  // mirrored facings borrow theirs

    // Rows were added in facing order, so index 6 is Left. Removing one of the four small-car
    // seats then gives the count of 3 in the message.
    so.carDirections.erase(so.carDirections.begin() + 6);  // Left
    so.carSlots[0].slotPositions.pop_back();
    faults = so.Faults();
    EXPECT_TRUE(has("no row for facing Left"));
    EXPECT_TRUE(has("Small4Slots has 3 seats, not 4"));
}

}  // namespace
