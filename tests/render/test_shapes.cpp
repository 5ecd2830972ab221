#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Render.h"
#include "platform/engine/Shapes.h"

using namespace engine;

namespace {

// How far a chord of n equal pieces strays from a circle of radius r.
double ChordError(double r, int n) { return r * (1 - std::cos(M_PI / n)); }

TEST(Shapes, SegmentRuleKeepsChordsWithinAQuarterPixelAndNoFiner) {
    for (float r : {2.0f, 5.0f, 12.0f, 40.0f, 150.0f, 480.0f}) {
        const int n = shapes::CircleSegments(r);
        EXPECT_LE(ChordError(r, n), shapes::kMaxChordErrorPx + 1e-6) << r;
        if (n > 8) {
            EXPECT_GT(ChordError(r, n - 1), shapes::kMaxChordErrorPx) << r;  // the fewest that do
        }
    }
    // Tiny and absurd radii stay within bounds.
    EXPECT_EQ(shapes::CircleSegments(0), 8);
    EXPECT_EQ(shapes::CircleSegments(-3), 8);
    EXPECT_EQ(shapes::CircleSegments(NAN), 8);
    EXPECT_EQ(shapes::CircleSegments(1e9f), 256);
    // An arc takes its share, rounded up, never 0.
    const int full = shapes::CircleSegments(40);
    EXPECT_EQ(shapes::ArcSegments(40, kPi * 0.5f), (full + 3) / 4);
    EXPECT_EQ(shapes::ArcSegments(0.1f, 0.01f), 1);
}

TEST(Shapes, CirclePointsLieOnTheCircleInTheRuleCount) {
    const Vec2 c{10, -4};
    for (auto [radius, ppu] : {std::pair{0.5f, 48.0f}, std::pair{30.0f, 1.0f}, std::pair{2.0f, -10.0f}}) {
        std::vector<Vec2> pts = shapes::Circle(c, radius, ppu);
        ASSERT_EQ(static_cast<int>(pts.size()), shapes::CircleSegments(radius * std::fabs(ppu)));
        for (Vec2 p : pts) EXPECT_NEAR(Vec2::Distance(p, c), radius, 1e-4f);
        EXPECT_NEAR(pts[0].x, c.x + radius, 1e-5f);
    }
    EXPECT_TRUE(shapes::Circle(c, 0.0f).empty());
    EXPECT_TRUE(shapes::Circle(c, 5.0f, 2).empty());
}

TEST(Shapes, RoundedRectsStayInsideTheirBoxWithoutRepeatedPoints) {
    struct Case {
        Rect r;
        float radius, ppu;
        size_t points;  // 0: by the rule
    };
    const Case cases[] = {
        {{0, 0, 100, 40}, 10, 1, 0},
        {{0, 0, 100, 40}, 20, 1, 0},    // a pill: the straight sides of the short edges vanish
        {{0, 0, 40, 40}, 20, 1, 0},     // a circle
        {{-1, -1, 2, 3}, 0.16f, 48, 0},
        {{0, 0, 100, 40}, 0, 1, 4},     // square corners
        {{0, 0, 100, 40}, 0.4f, 1, 4},  // under half a pixel of radius
        {{0, 0, 100, 40}, 500, 1, 0},   // clamped to the short half
    };
    for (const Case& k : cases) {
        std::vector<Vec2> pts = shapes::RoundedRect(k.r, k.radius, k.ppu);
        ASSERT_GE(pts.size(), 4u);
        if (k.points) {
            EXPECT_EQ(pts.size(), k.points);
        }
        for (size_t i = 0; i < pts.size(); ++i) {
            const Vec2 p = pts[i], q = pts[(i + 1) % pts.size()];
            EXPECT_FALSE(p == q) << "repeated point " << i;
            EXPECT_GE(p.x, k.r.x - 1e-4f);
            EXPECT_LE(p.x, k.r.x + k.r.w + 1e-4f);
            EXPECT_GE(p.y, k.r.y - 1e-4f);
            EXPECT_LE(p.y, k.r.y + k.r.h + 1e-4f);
        }
        // The outline encloses the rounded box's area, w h - (4 - pi) r^2, less at most
        // a chord's error along the length of the edge.
        const float r = std::min({k.radius, k.r.w / 2, k.r.h / 2});
        const float rr = r * k.ppu < 0.5f ? 0 : r;
        const float exact = k.r.w * k.r.h - (4 - kPi) * rr * rr;
        const float edgeError = 2 * (k.r.w + k.r.h) * shapes::kMaxChordErrorPx / k.ppu;
        EXPECT_LE(std::fabs(PolygonArea(pts)), exact + 1e-3f);
        EXPECT_GE(std::fabs(PolygonArea(pts)), exact - edgeError);
    }
}

TEST(Shapes, AnOrientedRoundedRectTurnsWithItsAxis) {
    const Vec2 axis = Vec2{1, 1}.Normalized();
    std::vector<Vec2> pts = shapes::RoundedRect({3, 2}, axis, 2.0f, 0.5f, 0.2f, 48);
    const Vec2 side{-axis.y, axis.x};
    float maxAlong = 0, maxAcross = 0;
    for (Vec2 p : pts) {
        maxAlong = std::max(maxAlong, std::fabs(Vec2::Dot(p - Vec2{3, 2}, axis)));
        maxAcross = std::max(maxAcross, std::fabs(Vec2::Dot(p - Vec2{3, 2}, side)));
    }
    EXPECT_NEAR(maxAlong, 2.0f, 1e-4f);
    EXPECT_NEAR(maxAcross, 0.5f, 1e-4f);
}

}  // namespace
