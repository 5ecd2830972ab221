// The car table and the level files that ship with the game: complete, and levels
// that can be won (every passenger has a seat of its colour) with no cars overlapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "game/Configs/GameDefine.h"
#include "game/Managers/LevelLoader.h"
#include "game/SO/CarSO.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

using namespace game;
using engine::Vec2;

namespace {

using Polygon = std::vector<Vec2>;

// Unit vector of a facing, so a dot product with it measures distance along that facing. The
// diagonals lean about 38 degrees from the horizontal, not 45, because x is 1.26 times y before
// normalising.
Vec2 Forward(Direction d) {
    switch (d) {
        case Direction::Top: return {0, 1};
        case Direction::Down: return {0, -1};
        case Direction::Left: return {-1, 0};
        case Direction::TopLeft: return Vec2{-1.261686f, 1}.Normalized();
        case Direction::DownLeft: return Vec2{-1.261686f, -1}.Normalized();
        // Right-hand facings get a zero vector. Projecting on it gives 0 for every point, so the
        // callers must pass only the vertical and left-hand facings.
        default: return {};
    }
}

// The two front points the tap rule takes for a facing: a stable sort by the facing's key.
std::vector<Vec2> FrontPoints(Polygon pts, Direction d) {
    // Returns true when a lies further forward than b. Straight facings compare one coordinate, so
    // two corners level with each other count as equal and keep their listed order.
    auto key = [d](Vec2 a, Vec2 b) {
        switch (d) {
            case Direction::Top: return a.y > b.y;
            case Direction::Down: return a.y < b.y;
            case Direction::Left: return a.x < b.x;
            // Diagonals go by x first, and y only breaks exact ties. For a rectangle at this angle
            // the two leftmost corners are the front ones as long as its length exceeds about 0.8
            // of its width.
            case Direction::TopLeft: return a.x != b.x ? a.x < b.x : a.y > b.y;
            case Direction::DownLeft: return a.x != b.x ? a.x < b.x : a.y < b.y;
            default: return false;
        }
    };
    std::stable_sort(pts.begin(), pts.end(), key);
    // Needs at least two points. The polygon was taken by value, so the sort leaves the caller's
    // table in its own order.
    return {pts[0], pts[1]};
}

// Separating axis test, valid for convex shapes only: if the two shadows are disjoint on the
// normal of some edge, the shapes are apart. Edges of both polygons must be tried, since the
// separating one may belong to either.
bool Overlap(const Polygon& a, const Polygon& b) {
    for (const Polygon* p : {&a, &b}) {
        for (size_t i = 0; i < p->size(); ++i) {
            Vec2 e = (*p)[(i + 1) % p->size()] - (*p)[i];
            Vec2 axis{-e.y, e.x};
            float amin = 1e9f, amax = -1e9f, bmin = 1e9f, bmax = -1e9f;
            for (Vec2 v : a) amin = std::min(amin, Vec2::Dot(v, axis)), amax = std::max(amax, Vec2::Dot(v, axis));
            for (Vec2 v : b) bmin = std::min(bmin, Vec2::Dot(v, axis)), bmax = std::max(bmax, Vec2::Dot(v, axis));
            // Touching counts as apart: shadows 0..1 and 1..2 give 1 <= 1.0001. The axis is not
            // normalised, so the tolerance is in units scaled by the edge length.
            if (amax <= bmin + 1e-4f || bmax <= amin + 1e-4f) return false;
        }
    }
    return true;
}

// The point is inside when it lies on the same side of each edge, so either winding works. A cross
// product of 0, a point on an edge line, is accepted.
bool Inside(const Polygon& convex, Vec2 p) {
    float sign = 0;
    for (size_t i = 0; i < convex.size(); ++i) {
        float c = Vec2::Cross(convex[(i + 1) % convex.size()] - convex[i], p - convex[i]);
        if (sign == 0) sign = c;
        else if (c * sign < 0) return false;
    }
    return true;
}

// The car's touch shape in the world; right-facing cars are their left twin mirrored.
// The level's scale factor shrinks the car (the container is scaled), never its place.
Polygon WorldShape(const CarSO& so, const CarData& car, float scaleFactor) {
    // A scale of zero or less is read as 1, which keeps the shape from collapsing or flipping.
    const float k = scaleFactor > 0 ? scaleFactor : 1.0f;
    const ColliderConfig* cfg = so.GetColliderConfig(car.direction, car.size);
    Polygon out;
    if (!cfg) return out;
    const bool mirrored = ShapeFacing(car.direction) != car.direction;
    // Mirror, then scale, then move. With k 0.5 and the car at (10, 20), a mirrored point (-1, 2)
    // becomes (1, 2), then (0.5, 1), then (10.5, 21).
    for (Vec2 p : cfg->touchCollider) out.push_back(Vec2{mirrored ? -p.x : p.x, p.y} * k + car.position.Value());
    return out;
}

// Runs each test against the asset folder in the source tree. The resource root and MAX_LEVEL are
// global, so both are saved before a test and put back after it for the other tests in the
// process.
class ShippedAssets : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = engine::Resources::Root();
        maxLevel_ = GameDefine::MAX_LEVEL;
        engine::Resources::SetRoot(CURBSIDE_SOURCE_DIR "/assets");
        // The capture has to exist before the load, so that each line logged while loading becomes
        // a test failure.
        engine::LogCapture log;
        so_ = CarSO::Load();
        for (const auto& l : log.Lines()) ADD_FAILURE() << l.text;
    }
    void TearDown() override {
        engine::Resources::SetRoot(root_);
        GameDefine::MAX_LEVEL = maxLevel_;
    }
    CarSO so_;
    std::string root_;
    int maxLevel_ = 1;
};

TEST_F(ShippedAssets, CarTableIsCompleteWithThreeBodySizes) {
    EXPECT_TRUE(so_.Faults().empty());
    const int seats[] = {4, 6, 10};
    float lastLength = 0;
    for (int s = 0; s < 3; ++s) {
        const CarSize size = static_cast<CarSize>(s);
        EXPECT_EQ(so_.GetCarSlot(size)->SlotCount(), seats[s]);
        // Longer along the facing for each size up.
        const auto& top = so_.GetColliderConfig(Direction::Top, size)->touchCollider;
        // Doubling the largest y gives the full length only for a shape centred on the car's
        // origin.
        float length = 0;
        for (Vec2 p : top) length = std::max(length, 2 * p.y);
        EXPECT_GT(length, lastLength + 0.2f);
        lastLength = length;
        // Seats lie inside the parked car, which stands upright in its bay.
        for (Vec2 seat : so_.GetCarSlot(size)->slotPositions)
            EXPECT_TRUE(Inside(so_.GetColliderConfig(Direction::Top, size)->touchCollider, seat));
    }
    // A right-facing car is expected to use the sprite of its left twin, just as WorldShape
    // mirrors the left twin's outline.
    EXPECT_EQ(*so_.GetCarConfig(ObjectColor::Brown, CarSize::Big10Slots)->carAnimation.SpriteFor(Direction::DownRight),
              "car_brown_big_downleft");
    EXPECT_EQ(*so_.GetGarageLightSprite(ObjectColor::OceanBlue), "garage_light_oceanblue");
}

TEST_F(ShippedAssets, FrontPointsAreTheFrontCorners) {
    for (Direction d : {Direction::Top, Direction::Down, Direction::Left, Direction::TopLeft, Direction::DownLeft}) {
        for (int s = 0; s < 3; ++s) {
            SCOPED_TRACE(EnumName(d) + " " + std::to_string(s));
            const ColliderConfig* cfg = so_.GetColliderConfig(d, static_cast<CarSize>(s));
            for (const Polygon* shape : {&cfg->touchCollider, &cfg->colliderPoints}) {
                float front = -1e9f;
                for (Vec2 p : *shape) front = std::max(front, Vec2::Dot(p, Forward(d)));
                // Both chosen points must reach as far forward as the foremost point of the shape,
                // within 0.001.
                for (Vec2 p : FrontPoints(*shape, d)) EXPECT_NEAR(Vec2::Dot(p, Forward(d)), front, 1e-3f);
            }
        }
    }
}

TEST_F(ShippedAssets, LevelsAreReadableWinnableAndFree) {
    // The count must come first, because the loop below takes its upper bound from MAX_LEVEL.
    LevelLoader::CountLevel();
    EXPECT_GE(GameDefine::MAX_LEVEL, 12);
    for (int n = 1; n <= GameDefine::MAX_LEVEL; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        // Numbers must run from 1 without a gap; the first missing file ends the test.
        ASSERT_TRUE(LevelLoader::ExistLevel(n));
        engine::LogCapture log;
        LevelData level = LevelLoader::GetLevelDefault(std::to_string(n));
        for (const auto& l : log.Lines()) ADD_FAILURE() << l.text;

        std::map<ObjectColor, int> seats, guests;
        std::vector<Polygon> shapes;
        for (const auto& car : level.carDatas) {
            // Fatal on purpose: a colour and size pair absent from the table stops the test before
            // its seats are counted.
            ASSERT_NE(so_.GetCarConfig(car->eColor, car->size), nullptr);
            seats[car->eColor] += so_.GetCarSlot(car->size)->SlotCount();
            shapes.push_back(WorldShape(so_, *car, level.scaleFactor));
            // WorldShape returns an empty polygon when there is no collider, and this stops it
            // from reaching Overlap.
            ASSERT_EQ(shapes.back().size(), 4u);
        }
        // Cars waiting in a garage add seats but no shape, so they take no part in the overlap
        // check.
        for (const auto& garage : level.garageDatas)
            for (const auto& car : garage->cars) seats[car->eColor] += so_.GetCarSlot(car->size)->SlotCount();
        for (const auto& g : level.guestDatas) guests[g.eColor] += g.number;
        // Seats must match guests exactly per colour, with no spare seats. Two red cars of 4 and a
        // blue one of 6 need 8 red and 6 blue guests. A colour present on one side only also
        // fails, even with a total of 0.
        EXPECT_EQ(seats, guests);
        for (size_t i = 0; i < shapes.size(); ++i)
            for (size_t j = i + 1; j < shapes.size(); ++j) EXPECT_FALSE(Overlap(shapes[i], shapes[j])) << "cars " << i << ", " << j;
    }
    // Level 1 teaches the tap: a few cars, no garage, nothing hard.
    LevelData first = LevelLoader::GetLevelDefault("1");
    EXPECT_LE(first.carDatas.size(), 3u);
    EXPECT_TRUE(first.garageDatas.empty());
    EXPECT_EQ(first.eDifficulty, Difficulty::Normal);
}

}  // namespace
