/*
 * Checks how the two front points of a collider outline are picked for a facing: the points are
 * ordered by a key that depends on the facing, and the first two are taken. One table runs two
 * outlines through the facings, and the other tests cover ties, short lists and values outside the
 * enum.
 */
#include <gtest/gtest.h>

#include "game/Utils/Helper.h"

namespace {

using game::Direction;
using game::Helper;
using engine::Vec2;

struct FrontCase {
    Direction facing;
    std::vector<Vec2> points;
    // The order counts as well as the points, since the lists are compared element by element.
    std::vector<Vec2> front;
};

// A box whose corners are listed clockwise from the top left, and a skewed quad that
// tells the sort keys apart.
const std::vector<Vec2> kBox = {{-1, 2}, {1, 2}, {1, -2}, {-1, -2}};
// The highest point is not the leftmost and the lowest is the rightmost, so sorting by height and
// by x pick different pairs.
const std::vector<Vec2> kQuad = {{0.5f, 1.5f}, {-1, 1}, {-1, -0.5f}, {2, -1}};

// For the box, Left keeps list order on equal x and gives (-1, 2) first, while DownLeft puts the
// lower point (-1, -2) first.
TEST(FrontPoints, TakesTheFirstTwoByTheFacingsKey) {
    const FrontCase cases[] = {
        {Direction::Top, kBox, {{-1, 2}, {1, 2}}},
        {Direction::Down, kBox, {{1, -2}, {-1, -2}}},
        {Direction::Left, kBox, {{-1, 2}, {-1, -2}}},
        {Direction::Right, kBox, {{-1, 2}, {-1, -2}}},  // mirrored cars keep their front at low x
        {Direction::TopLeft, kBox, {{-1, 2}, {-1, -2}}},
        {Direction::TopRight, kBox, {{-1, 2}, {-1, -2}}},
        {Direction::DownLeft, kBox, {{-1, -2}, {-1, 2}}},
        {Direction::DownRight, kBox, {{-1, -2}, {-1, 2}}},
        {Direction::Top, kQuad, {{0.5f, 1.5f}, {-1, 1}}},
        {Direction::Down, kQuad, {{2, -1}, {-1, -0.5f}}},
        {Direction::Left, kQuad, {{-1, 1}, {-1, -0.5f}}},
        {Direction::TopLeft, kQuad, {{-1, 1}, {-1, -0.5f}}},
        {Direction::DownLeft, kQuad, {{-1, -0.5f}, {-1, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(game::EnumName(c.facing));
        EXPECT_EQ(Helper::GetFrontPointsCollider(c.points, c.facing), c.front);
    }
}

TEST(FrontPoints, EqualKeysKeepListOrderAndShortListsGiveWhatTheyHave) {
    // All four share y: the list order decides.
    const std::vector<Vec2> flat = {{3, 0}, {1, 0}, {2, 0}, {0, 0}};
    EXPECT_EQ(Helper::GetFrontPointsCollider(flat, Direction::Top), (std::vector<Vec2>{{3, 0}, {1, 0}}));
    EXPECT_EQ(Helper::GetFrontPointsCollider(std::vector<Vec2>{{1, 1}}, Direction::Top), (std::vector<Vec2>{{1, 1}}));
    EXPECT_TRUE(Helper::GetFrontPointsCollider(std::vector<Vec2>{}, Direction::Left).empty());
}

TEST(FrontPoints, AFacingOutsideTheEightGivesNothing) {
    // The values 8 and -1 lie just outside either end of the enum.
    EXPECT_TRUE(Helper::GetFrontPointsCollider(kBox, static_cast<Direction>(8)).empty());
    EXPECT_TRUE(Helper::GetFrontPointsCollider(kBox, static_cast<Direction>(-1)).empty());
}

}  // namespace
