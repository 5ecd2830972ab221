/*
 * Tests polygon triangulation and the camera's mapping between world units and screen pixels. The
 * triangulation tests judge a result by the areas of its triangles instead of a fixed triangle
 * list, so a different but valid way of cutting a shape still passes. The camera tests share a
 * fixture that sets a 540 x 960 screen, and their expected pixels follow from that size and the
 * orthographic size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Render.h"
#include "platform/engine/Sprite.h"

using namespace engine;

namespace {

std::vector<Vec2> Reversed(std::vector<Vec2> v) {
    std::reverse(v.begin(), v.end());
    return v;
}

// Corners alternate between the two radii, beginning with the outer one on the positive x axis.
// Five points give ten corners, 36 degrees apart.
std::vector<Vec2> Star(int points, float outer, float inner) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        float a = kPi * i / points;
        float r = i % 2 ? inner : outer;
        v.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return v;
}

struct PolyCase {
    const char* name;
    std::vector<Vec2> pts;
};

TEST(Triangulate, ConcaveShapesAreCoveredExactly) {
    std::vector<PolyCase> cases = {
        {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
        {"L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"U", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"comb", {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"star", Star(5, 2.0f, 0.7f)},
        {"arrow", SpriteLibrary::ArrowOutline({2.0f, 1.0f})},
        {"collinear run", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 2}, {1.5f, 1}, {0, 2}}},
        {"repeated point", {{0, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}},
    };
    for (const auto& c : cases) {
        // The outline runs in both directions because the triangles must come out the same way
        // round for either winding.
        for (const auto& pts : {c.pts, Reversed(c.pts)}) {
            std::vector<int> tri = TriangulatePolygon(pts);
            ASSERT_EQ(tri.size() % 3, 0u) << c.name;
            float sum = 0;
            for (size_t i = 0; i < tri.size(); i += 3) {
                float a = PolygonArea({pts[tri[i]], pts[tri[i + 1]], pts[tri[i + 2]]});
                // Counter-clockwise whatever the input winding: a folded triangle would show here.
                EXPECT_GT(a, 0.0f) << c.name;
                sum += a;
            }
            // With only positive areas, a matching sum rules out extra or lost area. The L
            // measures 3 + 2 = 5, so also filling its notch would give too much.
            EXPECT_NEAR(sum, std::fabs(PolygonArea(pts)), 1e-4f) << c.name;
        }
    }
}

TEST(Triangulate, DegenerateInputGivesNothingAndTerminates) {
    EXPECT_TRUE(TriangulatePolygon({}).empty());
    EXPECT_TRUE(TriangulatePolygon({{0, 0}, {1, 1}}).empty());
    // Collinear points enclose no area, so there is no triangle to return even though there are
    // enough points.
    EXPECT_TRUE(TriangulatePolygon({{0, 0}, {1, 1}, {2, 2}, {3, 3}}).empty());
    EXPECT_TRUE(TriangulatePolygon({{1, 1}, {1, 1}, {1, 1}}).empty());
    // A bow tie is not simple; any triangles are fine as long as it returns.
    std::vector<int> bow = TriangulatePolygon({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    EXPECT_EQ(bow.size() % 3, 0u);
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Camera::SetScreenSize(540, 960); }
    Engine engine{std::make_unique<FakeClock>()};
};

TEST_F(CameraTest, MapsWorldYUpToScreenYDown) {
    auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    cam->orthographicSize = 8;
    EXPECT_EQ(Camera::main(), cam);
    // The orthographic size is half the view height: 960 / (2 * 8) = 60 pixels per unit.
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 60.0f);
    EXPECT_EQ(cam->WorldToScreen({0, 0, 5}), Vec2(270, 480));
    EXPECT_EQ(cam->WorldToScreen({0, 8, 0}), Vec2(270, 0));     // top edge
    EXPECT_EQ(cam->WorldToScreen({-4.5f, -8, 0}), Vec2(0, 960)); // bottom left
    Rect view = cam->ViewRect();
    EXPECT_FLOAT_EQ(view.w, 9.0f);
    EXPECT_FLOAT_EQ(view.h, 16.0f);
}

TEST_F(CameraTest, ScreenToWorldInvertsWorldToScreen) {
    GameObject* go = GameObject::Create("Cam");
    auto* cam = go->AddComponent<Camera>();
    struct Case {
        Vec3 camPos;
        float size;
        Vec2 world;
    };
    // The second case lies off screen: 60 pixels per unit put it at (270 - 7 * 60, 480 - 9 * 60) =
    // (-150, -60). The mapping must not clamp.
    const Case cases[] = {{{0, 0, -10}, 5, {1.25f, -3.5f}}, {{3, -2, -10}, 8, {-4, 7}}, {{-1, 4, 0}, 0.5f, {-1.1f, 4.2f}}};
    for (const auto& c : cases) {
        go->transform().SetPosition(c.camPos);
        cam->orthographicSize = c.size;
        Vec2 s = cam->WorldToScreen({c.world.x, c.world.y, 0});
        Vec3 back = cam->ScreenToWorld(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
        Vec2 again = cam->WorldToScreen(back);
        EXPECT_NEAR(again.x, s.x, 1e-3f);
        EXPECT_NEAR(again.y, s.y, 1e-3f);
    }
}

TEST_F(CameraTest, MainSkipsDisabledCameras) {
    auto* a = GameObject::Create("A")->AddComponent<Camera>();
    auto* b = GameObject::Create("B")->AddComponent<Camera>();
    // One camera is ruled out by its own enabled flag, the other by its inactive game object;
    // either must be enough.
    a->SetEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
