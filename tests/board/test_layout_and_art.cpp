/*
 * Checks the data the board is built from: the layout text, the shipped layout, and the car
 * colours and sprites. Broken layout text must still give a usable object plus log lines, so each
 * parse runs under a log capture and both the result and the messages are checked. The shipped
 * data is held to stricter rules than the parser enforces.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/Board/BoardLayout.h"
#include "game/Board/CarArt.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"

namespace {

using game::BoardLayout;

TEST(BoardLayoutFile, BrokenTextLeavesAnEmptyLotWithAnErrorLine) {
    // The last two texts are valid JSON but not objects, and must be refused in the same way as
    // broken text.
    const char* texts[] = {"", "{not json", "[1, 2]", "42"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // The capture has to exist before Parse runs, or the error line would be missed.
        engine::LogCapture log;
        BoardLayout l = BoardLayout::Parse(text, "Board/Test");
        EXPECT_TRUE(log.Has("Board/Test: board layout is not a JSON object"));
        EXPECT_TRUE(l.bays.empty());
        EXPECT_TRUE(l.roads.empty());
        EXPECT_FALSE(l.hasVipBay);
    }
}

TEST(BoardLayoutFile, BadFieldsKeepTheirDefaultsAndBadEntriesAreLeftOut) {
    engine::LogCapture log;
    // Bad values sit beside good ones on purpose, to show that one bad field does not spoil its
    // neighbours: entranceY is read as 3 although the bay positions and the VIP point next to it
    // are bad.
    BoardLayout l = BoardLayout::Parse(R"({
        "carSpeed": -3,
        "layers": {"car": 40},
        "camera": {"orthographicSize": "big", "background": "#12345"},
        "bays": {"positions": [[0, 1], "x", [2]], "vip": [1], "entranceY": 3},
        "roads": [
            {"name": "A", "area": [0, 0, 1, 2], "nodes": [[0, 1, 0], [0, 2, 9], [3, 4], "n"]},
            {"name": "B", "nodes": []}
        ],
        "garages": [{"direction": 4}, {"direction": 12}, {"spawnPoint": [1, 1]}],
        "obstacles": [[0, 0, 1, 1], [0, 0]]
    })",
                                       "Board/Test");
    // A speed of -3 and a layer of 40 are refused, so the defaults 14 and 8 stay in place.
    EXPECT_EQ(l.carSpeed, 14.0f);
    EXPECT_EQ(l.layers.car, 8);
    EXPECT_EQ(l.orthographicSize, 9.6f);
    ASSERT_EQ(l.bays.size(), 1u);
    EXPECT_EQ(l.bays[0], (engine::Vec2{0, 1}));
    EXPECT_FALSE(l.hasVipBay);
    EXPECT_EQ(l.bayEntranceY, 3.0f);
    // Strip B is left out because it has no area; strip A stays, although two of its four nodes
    // are bad.
    ASSERT_EQ(l.roads.size(), 1u);
    ASSERT_EQ(l.roads[0].nodes.size(), 2u);  // the node facing 9 and the text are dropped
    EXPECT_EQ(l.roads[0].nodes[0].direction, 0);
    EXPECT_EQ(l.roads[0].nodes[1].direction, -1);  // a node without a facing
    EXPECT_EQ(l.roads[0].area.h, 2.0f);
    // Direction 4 is Down and is kept; 12 is out of range and the third template has no direction,
    // so both are dropped.
    ASSERT_EQ(l.garages.size(), 1u);
    EXPECT_EQ(l.garages[0].direction, game::Direction::Down);
    EXPECT_EQ(l.obstacles.size(), 1u);
    for (const char* line : {"'carSpeed' must be above 0", "'layers' holds a layer outside 0..31",
                             "'orthographicSize' is not a number", "'background' is not a colour",
                             "'positions' holds an entry that is not a point", "'vip' is not a point",
                             "strip 'A' holds a bad node", "holds a strip without an area",
                             "holds a template without a valid direction", "'obstacles' holds an entry"})
        EXPECT_TRUE(log.Has(line)) << line;
}

TEST(BoardLayoutFile, TheShippedLayoutDescribesAWholeLot) {
    BoardLayout l = BoardLayout::Load();
    EXPECT_EQ(l.bays.size(), 7u);
    EXPECT_TRUE(l.hasVipBay);
    EXPECT_EQ(l.roads.size(), 6u);
    for (const auto& r : l.roads) {
        SCOPED_TRACE(r.name);
        ASSERT_FALSE(r.nodes.empty());
        // The parser accepts a node without a facing and stores -1, but in the shipped layout such
        // a node would let a car pass without turning.
        for (const auto& n : r.nodes) EXPECT_GE(n.direction, 0);  // every node turns the car
        // Every road ends on the lane in front of the bays.
        EXPECT_FLOAT_EQ(r.nodes.back().position.y, l.bayEntranceY);
    }
    // Down is not asked for here.
    for (game::Direction d : {game::Direction::Top, game::Direction::TopRight, game::Direction::Right,
                              game::Direction::Left, game::Direction::TopLeft})
        EXPECT_NE(l.GarageFor(d), nullptr) << game::EnumName(d);
}

TEST(CarArtTest, EveryColourReadsApartFromEveryOther) {
    const auto& members = game::EnumTable<game::ObjectColor>::Members();
    for (const auto& a : members)
        for (const auto& b : members) {
            // None is skipped, and so is a colour against itself, whose distance would be 0.
            if (a.value == b.value || a.value == game::ObjectColor::None || b.value == game::ObjectColor::None) continue;
            const engine::Color x = game::CarArt::ColorOf(a.value), y = game::CarArt::ColorOf(b.value);
            // Straight-line distance over the three channels: a difference of 0.2 in one channel
            // alone fails, while 0.15 in each of the three gives about 0.26 and passes.
            const float d = std::sqrt((x.r - y.r) * (x.r - y.r) + (x.g - y.g) * (x.g - y.g) + (x.b - y.b) * (x.b - y.b));
            EXPECT_GT(d, 0.25f) << a.name << " / " << b.name;
        }
}

TEST(CarArtTest, EverySpriteTheCarTableNamesIsDrawnAndCarsCanBeTapped) {
    const game::CarSO table = game::CarSO::Load();
    // The sprites must be registered from the table before the library is asked about them.
    game::CarArt::RegisterSprites(table);
    auto& lib = engine::SpriteLibrary::Get();
    for (const auto& look : table.carConfigs) {
        for (const auto& f : look.carAnimation.facings) {
            EXPECT_TRUE(lib.Has(f.sprite)) << f.sprite;
            // The facing sprites need a physics shape as well as a picture, because a car is
            // tapped through its shape; for the phase 2 sprite just the picture is checked.
            EXPECT_NE(game::CarArt::PhysicsShapes(f.sprite), nullptr) << f.sprite;
        }
        EXPECT_TRUE(lib.Has(look.carAnimation.phase2Sprite)) << look.carAnimation.phase2Sprite;
    }
    for (const auto& row : table.carDirections) EXPECT_TRUE(lib.Has(row.arrowSprite)) << row.arrowSprite;
    for (const auto& light : table.garageLights) EXPECT_TRUE(lib.Has(light.lightSprite)) << light.lightSprite;
}

}  // namespace
