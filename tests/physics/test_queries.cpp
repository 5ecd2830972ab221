/*
 * Checks the ray, point and shape queries of Physics2D against polygon colliders that are concave,
 * mirrored, rotated, scaled or made of several paths. The fixture owns an engine on a fake clock,
 * and the tests place colliders through it and then ask the static query calls directly, mostly
 * without stepping, since a query must see the current transforms and flags at once. Frames are
 * stepped where a destroy has to take effect, because a destroyed collider still answers until the
 * frame ends. One randomised test compares the queries with a plain scan over the colliders, which
 * pins down distances, layer masks and the order of results together.
 */
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics2D.h"

using namespace engine;

namespace {

using Path = std::vector<Vec2>;

// Takes half extents around the origin and lists the corners counter-clockwise: {1, 2} gives (-1,
// -2), (1, -2), (1, 2), (-1, 2).
Path BoxPath(Vec2 half) { return {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}}; }
// Takes two opposite corners, for boxes that are off centre. The order is counter-clockwise as
// long as x0 < x1 and y0 < y1.
Path BoxPath(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }
// A cup open at the top: walls x 0..1 and 2..3, floor y 0..1, notch x 1..2 above y 1.
const Path kCup = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

// GoogleTest builds a new fixture for each test, so each one starts with its own engine and sees
// no colliders from the test before.
class PhysicsTest : public ::testing::Test {
protected:
    Engine engine{std::make_unique<FakeClock>()};

    // With a parent, pos is local to it, so the parent's scale and position apply on top. Callers
    // that pass no points get a collider to fill through SetPath.
    PolygonCollider2D* Make(const std::string& name, Path pts, Vec2 pos = {}, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform().SetLocalPosition({pos.x, pos.y, 0});
        return go->AddComponent<PolygonCollider2D>(std::move(pts));
    }
};

// ---- rays against one transformed shape ----

struct RayCase {
    const char* name;
    std::vector<Path> paths;
    Vec2 pos;
    float rot;
    // A negative component mirrors the shape and a zero one flattens it.
    Vec2 scale;
    Vec2 parentScale;  // of a container at (0, 0)
    // World space. dir may have any length, as distance is still counted in world units.
    Vec2 origin, dir;
    bool hit;
    float distance;
    // Read only when hit is true, so the missing cases leave it empty.
    Vec2 point;
};

TEST_F(PhysicsTest, RaysAgainstConcaveMirroredRotatedAndScaledShapes) {
    // Three of the cases by numbers. Rotated and mirrored: the box 0..2 by 0..1 becomes x -2..0,
    // and turning it by 90 degrees gives x -1..0, y -2..0, so a ray from x -5 travels 4. Diagonal:
    // the ray needs twice its direction vector to reach x -1, hence 2 times its length of
    // 1.6099348. Container scale: the position 1 doubles to 2 and the half size becomes 2 by 1, so
    // the box spans x 0..4, y -1..1; y 0.9 hits and 1.1 misses.
    const std::vector<RayCase> cases = {
        {"cup: down into the notch hits its floor", {kCup}, {}, 0, {1, 1}, {1, 1}, {1.5f, 5}, {0, -1}, true, 4, {1.5f, 1}},
        {"cup: from inside the notch hits the inner wall", {kCup}, {}, 0, {1, 1}, {1, 1}, {1.5f, 2}, {1, 0}, true, 0.5f, {2, 2}},
        {"cup: direction need not be unit length", {kCup}, {}, 0, {1, 1}, {1, 1}, {-2, 2}, {7, 0}, true, 2, {0, 2}},
        {"cup: passing above misses", {kCup}, {}, 0, {1, 1}, {1, 1}, {-2, 3.5f}, {1, 0}, false, 0, {}},
        {"cup: pointing away misses", {kCup}, {}, 0, {1, 1}, {1, 1}, {-2, 2}, {-1, 0}, false, 0, {}},
        {"mirrored cup: notch floor", {kCup}, {10, 0}, 0, {-1, 1}, {1, 1}, {8.5f, 5}, {0, -1}, true, 4, {8.5f, 1}},
        {"mirrored cup: near side from the left", {kCup}, {10, 0}, 0, {-1, 1}, {1, 1}, {5, 0.5f}, {1, 0}, true, 2, {7, 0.5f}},
        {"mirrored cup: far side from the right", {kCup}, {10, 0}, 0, {-1, 1}, {1, 1}, {12, 2}, {-1, 0}, true, 2, {10, 2}},
        {"mirrored by the container", {kCup}, {-10, 0}, 0, {1, 1}, {-1, 1}, {8.5f, 5}, {0, -1}, true, 4, {8.5f, 1}},
        {"rotated 90: long side now along x", {BoxPath({1, 2})}, {}, 90, {1, 1}, {1, 1}, {-5, 0}, {1, 0}, true, 3, {-2, 0}},
        {"rotated 90: short side now along y", {BoxPath({1, 2})}, {}, 90, {1, 1}, {1, 1}, {0, 5}, {0, -1}, true, 4, {0, 1}},
        {"rotated and mirrored", {BoxPath(0, 0, 2, 1)}, {}, 90, {-1, 1}, {1, 1}, {-5, -1}, {1, 0}, true, 4, {-1, -1}},
        {"diagonal facing, not normalised", {BoxPath({1, 1})}, {}, 0, {1, 1}, {1, 1}, {-3.523372f, -2.5f},
         {1.261686f, 1}, true, 2 * 1.6099348f, {-1, -0.5f}},
        {"non-uniform scale through a container", {BoxPath({1, 1})}, {1, 0}, 0, {1, 0.5f}, {2, 2}, {-5, 0.9f}, {1, 0},
         true, 5, {0, 0.9f}},
        {"non-uniform scale: above the squashed box", {BoxPath({1, 1})}, {1, 0}, 0, {1, 0.5f}, {2, 2}, {-5, 1.1f}, {1, 0},
         false, 0, {}},
        {"two paths: the nearer one", {BoxPath(4, -1, 5, 1), BoxPath(1, -1, 2, 1)}, {}, 0, {1, 1}, {1, 1}, {0, 0}, {1, 0},
         true, 1, {1, 0}},
        {"two paths: the other one behind a gap", {BoxPath(4, -1, 5, 1), BoxPath(1, -1, 2, 1)}, {}, 0, {1, 1}, {1, 1},
         {3, 0}, {1, 0}, true, 1, {4, 0}},
        {"zero scale never hits", {BoxPath({1, 1})}, {}, 0, {0, 0}, {1, 1}, {0, 5}, {0, -1}, false, 0, {}},
        {"zero x scale never hits", {BoxPath({1, 1})}, {}, 0, {0, 1}, {1, 1}, {-5, 0}, {1, 0}, false, 0, {}},
        {"zero container scale never hits", {BoxPath({1, 1})}, {}, 0, {1, 1}, {1, 0}, {0, 0}, {1, 0}, false, 0, {}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The container stays at (0, 0) and has only a scale, which also multiplies the shape's
        // position. That is why the case mirrored by its container is placed at x -10 to appear at
        // x 10.
        GameObject* container = GameObject::Create("container");
        container->transform().SetLocalScale({c.parentScale.x, c.parentScale.y, 1});
        GameObject* go = GameObject::Create("shape", container);
        go->transform().SetLocalPosition({c.pos.x, c.pos.y, 0});
        go->transform().SetLocalRotation(c.rot);
        go->transform().SetLocalScale({c.scale.x, c.scale.y, 1});
        auto* col = go->AddComponent<PolygonCollider2D>();
        // The count has to be set first, because SetPath refuses an index beyond the present
        // number of paths.
        col->SetPathCount(static_cast<int>(c.paths.size()));
        for (size_t i = 0; i < c.paths.size(); ++i) col->SetPath(static_cast<int>(i), c.paths[i]);

        RaycastHit2D hit = Physics2D::Raycast(c.origin, c.dir);
        ASSERT_EQ(static_cast<bool>(hit), c.hit);
        if (c.hit) {
            EXPECT_EQ(hit.collider, col);
            EXPECT_EQ(hit.body, go);
            EXPECT_NEAR(hit.distance, c.distance, 1e-4);
            EXPECT_NEAR(hit.point.x, c.point.x, 1e-4);
            EXPECT_NEAR(hit.point.y, c.point.y, 1e-4);
        }
        // No case in the table starts inside its shape, so each origin must be found empty. That
        // includes (0, 0), which is the middle of the box that its container flattens to zero
        // height.
        EXPECT_EQ(Physics2D::OverlapPoint(c.origin) != nullptr, c.hit && c.distance == 0);
        GameObject::Destroy(container);
        // Completes the destroy. Without this frame the shape would still be there and could
        // answer the next case's ray.
        engine.StepFrames(1);
    }
}

// The car's case: its rays start on its own front edge, which a neighbour touches.
TEST_F(PhysicsTest, RayStartingInsideOrOnAnEdgeHitsAtZeroUnlessIgnored) {
    // The three boxes stand in one column: caster y -2..2, front y 2..4, far y 6..8, with a free
    // gap between 4 and 6.
    auto* caster = Make("caster", BoxPath({1, 2}));
    auto* front = Make("front", BoxPath(-1, 2, 1, 4));  // touches the caster's front edge
    auto* far = Make("far", BoxPath(-1, 6, 1, 8));

    // Nothing is ignored here, so the ray finds the shape it starts in, with distance 0 and its
    // own origin as the hit point.
    RaycastHit2D own = Physics2D::Raycast({0, 0}, {0, 1});
    EXPECT_EQ(own.collider, caster);
    EXPECT_EQ(own.distance, 0.0f);
    EXPECT_EQ(own.point, (Vec2{0, 0}));

    // Both ends and the middle of the shared edge, then a start 3e-5 short of it. The last one
    // still counts as touching, because the queries allow a small tolerance.
    for (Vec2 start : {Vec2{-1, 2}, Vec2{1, 2}, Vec2{0, 2}, Vec2{0, 2 - 3e-5f}}) {
        RaycastHit2D hit = Physics2D::Raycast(start, {0, 1}, Physics2D::kAllLayers, {caster});
        EXPECT_EQ(hit.collider, front) << start.x << "," << start.y;
        EXPECT_EQ(hit.distance, 0.0f);
    }
    // Ignoring is by identity: a caster ignoring the neighbour too sees what lies beyond.
    RaycastHit2D beyond = Physics2D::Raycast({0, 1}, {0, 1}, Physics2D::kAllLayers, {caster, front});
    EXPECT_EQ(beyond.collider, far);
    // From y 1 to the lower edge of far at y 6.
    EXPECT_NEAR(beyond.distance, 5, 1e-5);
    // A ray starting in a shape it ignores and pointing away finds nothing.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, -1}, Physics2D::kAllLayers, {caster}));
    // A zero direction is a point: only what holds the origin.
    EXPECT_EQ(Physics2D::Raycast({0, 3}, {0, 0}).collider, front);
    // The point lies in the gap between front and far, so even without an ignore list there is
    // nothing to find.
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, 0}));
}

TEST_F(PhysicsTest, IgnoreSetIsPerColliderNotPerObject) {
    auto* a = Make("car", BoxPath(-1, 1, 1, 2));
    // A second collider on the same object, behind the first as seen from the origin. If ignoring
    // worked by object, this one would vanish together with a.
    auto* b = a->gameObject()->AddComponent<PolygonCollider2D>(BoxPath(-1, 3, 1, 4));
    std::vector<PolygonCollider2D*> ignore{a};
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {0, 1}, Physics2D::kAllLayers, ignore);
    EXPECT_EQ(hit.collider, b);
    EXPECT_NEAR(hit.distance, 3, 1e-5);
    // Longer lists than the inline part holds.
    ColliderIgnoreList many;
    // These twelve boxes stand at x 50 to 83, far off the ray. They only fill the list, so the
    // entries added after them must be honoured as well.
    for (int i = 0; i < 12; ++i) many.Add(Make("elsewhere", BoxPath({1, 1}), {50.0f + 3 * i, 0}));
    many.Add(a);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 1}, Physics2D::kAllLayers, many).collider, b);
    many.Add(b);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}, Physics2D::kAllLayers, many));
}

TEST_F(PhysicsTest, LayerMasksAndTriggersInRays) {
    auto* near = Make("near", BoxPath(1, -1, 2, 1));
    // The layer is set on the collider, and the masks below are tested against that.
    near->SetLayer(3);
    near->isTrigger = true;
    auto* far = Make("far", BoxPath(4, -1, 5, 1));
    far->SetLayer(5);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, near);  // triggers are hit
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, Physics2D::LayerBit(5)).collider, far);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, Physics2D::LayerBit(3) | Physics2D::LayerBit(5)).collider, near);
    // No collider is on layer 4 yet. The same mask finds near once it has been moved there.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, Physics2D::LayerBit(4)));
    // A changed layer is seen at once.
    near->SetLayer(4);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, Physics2D::LayerBit(4)).collider, near);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, Physics2D::LayerBit(3)));
}

TEST_F(PhysicsTest, LayerDefaultsToTheObjectsLayerWhenMade) {
    GameObject* go = GameObject::Create("go");
    go->SetLayer(7);
    // The collider takes over layer 7 when it is added. The later change of the object to 2 does
    // not reach it, so code that changes an object's layer must set the collider's layer too.
    auto* c = go->AddComponent<PolygonCollider2D>(BoxPath({1, 1}));
    go->SetLayer(2);
    EXPECT_EQ(c->layer(), 7);
    LogCapture log;
    // Valid layers are 0 to 31, one for each bit of the 32-bit mask. A value outside is logged and
    // the old layer stays.
    c->SetLayer(32);
    EXPECT_EQ(c->layer(), 7);
    EXPECT_TRUE(log.Has("layer 32 is outside 0..31"));
}

TEST_F(PhysicsTest, QueriesSeeCurrentTransformsPointsAndEnabledFlags) {
    GameObject* container = GameObject::Create("container");
    auto* c = Make("box", BoxPath({1, 1}), {}, container);
    // Casts anew at each call from x -10, so the distance is the left edge of the box plus 10:
    // edge -1 gives 9, the container at 3 gives edge 2 and 12, and scale 2 gives edge 1 and 11.
    auto ray = [] { return Physics2D::Raycast({-10, 0}, {1, 0}); };
    EXPECT_NEAR(ray().distance, 9, 1e-5);
    container->transform().SetLocalPosition({3, 0, 0});
    EXPECT_NEAR(ray().distance, 12, 1e-5);
    container->transform().SetLocalScale({2, 2, 1});
    EXPECT_NEAR(ray().distance, 11, 1e-5);
    c->SetPath(0, BoxPath(-3, -1, 1, 1));  // local -3 under scale 2 at x 3: world -3
    EXPECT_NEAR(ray().distance, 7, 1e-5);
    c->SetEnabled(false);
    EXPECT_FALSE(ray());
    c->SetEnabled(true);
    EXPECT_TRUE(ray());
    // The collider's own flag stays on. An inactive parent alone is enough to take it out of the
    // queries.
    container->SetActive(false);
    EXPECT_FALSE(ray());
    container->SetActive(true);
    EXPECT_TRUE(ray());
    // A zero scale hides the shape without unregistering it by hand, and the next non-zero scale
    // brings it back.
    container->transform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(ray());
    container->transform().SetLocalScale({1, 1, 1});
    EXPECT_TRUE(ray());
    GameObject::Destroy(c);
    engine.StepFrames(1);
    EXPECT_FALSE(ray());
}

TEST_F(PhysicsTest, TiesGoToTheColliderCreatedFirst) {
    auto* first = Make("first", BoxPath({1, 1}));
    auto* second = Make("second", BoxPath({1, 1}));
    auto* third = Make("third", BoxPath({1, 1}));
    // Re-registering changes the internal order, not the answer.
    first->SetEnabled(false);
    first->SetEnabled(true);
    EXPECT_EQ(Physics2D::Raycast({-5, 0}, {1, 0}).collider, first);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, first);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), first);
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), (std::vector<PolygonCollider2D*>{first, second, third}));
    // With the oldest switched off, the answer passes to the next oldest.
    first->SetEnabled(false);
    EXPECT_EQ(Physics2D::Raycast({-5, 0}, {1, 0}).collider, second);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), second);
}

TEST_F(PhysicsTest, HitsReportTheBodyWhileAttached) {
    GameObject* car = GameObject::Create("car");
    car->transform().SetLocalPosition({0, 5, 0});
    auto* main = car->AddComponent<PolygonCollider2D>(BoxPath({1, 1}));
    main->SetAttachedBody(car);
    GameObject* staticObj = GameObject::Create("static", car);
    auto* stat = staticObj->AddComponent<PolygonCollider2D>(BoxPath({1, 1}));
    stat->SetAttachedBody(car);
    // Leaves only the child's collider at this spot, so the ray shows which body a child attached
    // to the car reports.
    main->SetEnabled(false);

    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {0, 1});
    EXPECT_EQ(hit.collider, stat);
    EXPECT_EQ(hit.body, car);
    EXPECT_EQ(hit.transform(), &car->transform());

    // The true keeps the world position, so the box remains at y 4..6 while the car drives off to
    // x 20.
    staticObj->SetParent(nullptr, true);  // stays behind at the spot
    car->transform().SetLocalPosition({20, 5, 0});
    hit = Physics2D::Raycast({0, 0}, {0, 1});
    EXPECT_EQ(hit.collider, stat);
    // The attachment was not cleared, yet the object now reports itself: the attached body counts
    // only while the collider's object is under it. Putting it back under the car restores the car
    // as body without another SetAttachedBody.
    EXPECT_EQ(hit.body, staticObj);
    EXPECT_NEAR(hit.distance, 4, 1e-5);

    staticObj->SetParent(car, true);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 1}).body, car);
}

// The tree must answer exactly what testing every collider answers, also after moves,
// toggles, layer changes, removals and additions (refits, dormant and loose entries,
// rebuilds).
TEST_F(PhysicsTest, QueriesMatchABruteForceScanThroughChanges) {
    // The seed is fixed so that a failing round can be run again with the same sequence.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> pos(-20, 20), unit(-1, 1), size(0.2f, 2), angle(0, 360);
    std::vector<PolygonCollider2D*> all, dying;  // dying: destroyed, still there until the frame ends
    int made = 0;
    auto add = [&] {
        // The remainders mix the features: each third shape is a cup, each fourth is mirrored in
        // x, and the layers run from 0 to 4. Number 12, for example, is a mirrored cup on layer 2.
        int i = made++;
        auto* c = Make(std::to_string(i), i % 3 == 0 ? kCup : BoxPath({size(rng), size(rng)}), {pos(rng), pos(rng)});
        c->transform().SetLocalRotation(angle(rng));
        c->transform().SetLocalScale({i % 4 == 0 ? -size(rng) : size(rng), size(rng), 1});
        c->SetLayer(i % 5);
        all.push_back(c);
    };
    auto pick = [&] { return all[std::uniform_int_distribution<size_t>(0, all.size() - 1)(rng)]; };
    for (int i = 0; i < 120; ++i) add();

    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The scan must cover what the queries can see, so the destroyed but still present
        // colliders are added. Sorting by serial gives creation order, which is the order of the
        // results and the rule for ties.
        std::vector<PolygonCollider2D*> present = all;
        present.insert(present.end(), dying.begin(), dying.end());
        std::sort(present.begin(), present.end(), [](auto* a, auto* b) { return a->serial() < b->serial(); });
        for (int q = 0; q < 100; ++q) {
            Vec2 o{pos(rng), pos(rng)}, d{unit(rng), unit(rng)};
            // Odd queries use all layers and even ones two of the five: q 4 takes layers 4 and 1.
            uint32_t mask = q % 2 ? Physics2D::kAllLayers : (Physics2D::LayerBit(q % 5) | Physics2D::LayerBit((q + 2) % 5));
            ColliderIgnoreList ignore{pick()};
            float best = std::numeric_limits<float>::infinity();
            PolygonCollider2D* expect = nullptr;
            std::vector<PolygonCollider2D*> inside;
            for (PolygonCollider2D* c : present) {
                if (!c->registered() || !(mask & Physics2D::LayerBit(c->layer()))) continue;
                // The ignore list belongs to the ray alone, so the point result is collected
                // before that list is looked at.
                if (physics2d::ShapeContains(c->WorldShape(), o)) inside.push_back(c);
                float t;
                // The strict comparison keeps the earlier collider when two distances are equal,
                // and present is in creation order, so ties go the same way as in Raycast.
                if (!ignore.Contains(c) && physics2d::ShapeRaycast(c->WorldShape(), physics2d::Ray(o, d.Normalized()), t) &&
                    t < best) {
                    best = t;
                    expect = c;
                }
            }
            RaycastHit2D hit = Physics2D::Raycast(o, d, mask, ignore);
            ASSERT_EQ(hit.collider, expect) << "ray " << q;
            if (expect) {
                // Compared exactly, without a tolerance: the query has to return the same float
                // that ShapeRaycast gives for the normalised direction.
                ASSERT_EQ(hit.distance, best);
            }
            ASSERT_EQ(Physics2D::OverlapPointAll(o, mask), inside) << "point " << q;

            // The probe may be a switched-off collider. It can still ask, but a switched-off one
            // is not found by others.
            PolygonCollider2D* probe = pick();
            std::vector<PolygonCollider2D*> overlapping, results;
            for (PolygonCollider2D* c : present)
                if (c != probe && c->registered() && (mask & Physics2D::LayerBit(c->layer())) &&
                    physics2d::ShapesOverlap(probe->WorldShape(), c->WorldShape()))
                    overlapping.push_back(c);
            Physics2D::OverlapCollider(probe, mask, results);
            ASSERT_EQ(results, overlapping) << "shape " << q;
        }
        for (int k = 0; k < 12; ++k) pick()->transform().SetLocalPosition({pos(rng), pos(rng), 0});
        for (int k = 0; k < 6; ++k) {
            PolygonCollider2D* c = pick();
            c->SetEnabled(!c->enabled());
        }
        for (int k = 0; k < 3; ++k) pick()->SetLayer(static_cast<int>(rng() % 5));
        for (int k = 0; k < 2; ++k) {
            PolygonCollider2D* c = pick();
            // Removed from all so that pick() cannot choose it again, but kept in dying, because
            // it must go on answering until a frame has been stepped.
            all.erase(std::find(all.begin(), all.end(), c));
            dying.push_back(c);
            GameObject::Destroy(c->gameObject());
        }
        for (int k = 0; k < 4; ++k) add();
        // The two colliders destroyed in round 0 are therefore still expected in the queries of
        // round 1, and all four go at the end of that round.
        if (round % 2) {  // destroys land; the other rounds query with them pending
            engine.StepFrames(1);
            dying.clear();
        }
    }
}

// ---- point and shape overlap ----

TEST_F(PhysicsTest, OverlapPointFollowsConcaveAndMultiPathShapes) {
    auto* cup = Make("cup", kCup);
    // Starts without points and then receives two separate boxes on one collider. At x 10 they
    // cover 9..11 and 13..14, which makes x 12 the gap.
    auto* twin = Make("twin", {}, {10, 0});
    twin->SetPathCount(2);
    twin->SetPath(0, BoxPath({1, 1}));
    twin->SetPath(1, BoxPath(3, -1, 4, 1));
    twin->SetLayer(6);
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 2}), cup);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 2}), nullptr);  // in the notch
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1}), cup);      // on the notch floor
    EXPECT_EQ(Physics2D::OverlapPoint({13.5f, 0}), twin);
    EXPECT_EQ(Physics2D::OverlapPoint({12, 0}), nullptr);  // between the paths
    // twin is on layer 6, so a mask of layer 0 must not find it although the point is inside.
    EXPECT_EQ(Physics2D::OverlapPoint({13.5f, 0}, Physics2D::LayerBit(0)), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({13.5f, 0}, Physics2D::LayerBit(6)), twin);
}

// One probe shape placed at pos against the fixed cup, and whether the two should count as
// overlapping.
struct OverlapCase {
    const char* name;
    Path shape;
    Vec2 pos;
    bool overlaps;
};

// The cup spans 0..3 on both axes, so a unit box centred at x 4 has its left edge exactly at 3.
// Moving it by 5e-5 still counts as touching and by 0.001 does not. In the notch, a box of half
// size 0.4 at (1.5, 2) spans x 1.1..1.9 and is clear; at y 1.4 its lower edge is at 1 and rests on
// the floor.
TEST_F(PhysicsTest, OverlapColliderDecidesTouchingAndConcaveCases) {
    // Touching counts: shapes laid edge to edge (as cars on a grid) overlap.
    const std::vector<OverlapCase> cases = {
        {"crossing", BoxPath({1, 1}), {1.5f, 1.5f}, true},
        {"edge to edge", BoxPath({1, 1}), {4, 1.5f}, true},
        {"corner to corner", BoxPath({1, 1}), {4, 4}, true},
        {"just within tolerance", BoxPath({1, 1}), {4 + 5e-5f, 1.5f}, true},
        {"a small gap", BoxPath({1, 1}), {4.001f, 1.5f}, false},
        {"inside the notch, clear of the walls", BoxPath({0.4f, 0.4f}), {1.5f, 2}, false},
        {"resting on the notch floor", BoxPath({0.4f, 0.4f}), {1.5f, 1.4f}, true},
        {"wholly inside a wall", BoxPath({0.2f, 0.2f}), {0.5f, 1.5f}, true},
        {"holding the whole cup", BoxPath({5, 5}), {1.5f, 1.5f}, true},
        {"zero area", BoxPath({0, 1}), {0.5f, 1.5f}, false},
    };
    auto* cup = Make("cup", kCup);
    cup->isTrigger = true;  // triggers count
    // Filled with two entries on purpose: a call that appended instead of replacing the contents
    // would be seen in the size check.
    std::vector<PolygonCollider2D*> results{nullptr, nullptr};
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* probe = Make("probe", c.shape, c.pos);
        EXPECT_EQ(Physics2D::OverlapCollider(probe, Physics2D::kAllLayers, results), c.overlaps ? 1 : 0);
        EXPECT_EQ(results.size(), c.overlaps ? 1u : 0u);
        if (c.overlaps) {
            EXPECT_EQ(results[0], cup);
        }
        // Asked from the other side as well, since the answer must not depend on which shape is
        // the query.
        EXPECT_EQ(Physics2D::OverlapCollider(cup, Physics2D::kAllLayers, results), c.overlaps ? 1 : 0);
        // The query shape itself need not be enabled.
        probe->SetEnabled(false);
        EXPECT_EQ(Physics2D::OverlapCollider(probe, Physics2D::kAllLayers, results), c.overlaps ? 1 : 0);
        GameObject::Destroy(probe->gameObject());
        engine.StepFrames(1);
    }
}

TEST_F(PhysicsTest, OverlapColliderMaskOrderAndSwitchedOffInTheSameCall) {
    auto* exit = Make("exit", BoxPath({1, 1}));
    exit->SetLayer(9);
    auto* car = Make("car", BoxPath({1, 1}), {0.5f, 0});
    car->SetLayer(1);
    auto* sub = Make("sub", BoxPath({1, 1}), {-0.5f, 0});
    sub->SetLayer(2);
    auto* other = Make("other", BoxPath({1, 1}), {0, 0.5f});
    other->SetLayer(1);
    std::vector<PolygonCollider2D*> results;
    EXPECT_EQ(Physics2D::OverlapCollider(exit, Physics2D::kAllLayers, results), 3);
    // The results come in creation order, not by distance, and the querying shape itself is left
    // out.
    EXPECT_EQ(results, (std::vector<PolygonCollider2D*>{car, sub, other}));
    EXPECT_EQ(Physics2D::OverlapCollider(exit, Physics2D::LayerBit(1), results), 2);

    // A tap switches the car's colliders off and tests the exit in the same call.
    auto tapAndTest = [&] {
        car->SetEnabled(false);
        other->gameObject()->SetActive(false);
        return Physics2D::OverlapCollider(exit, Physics2D::LayerBit(1), results);
    };
    EXPECT_EQ(tapAndTest(), 0);
    // A null query shape finds nothing and reports 0.
    EXPECT_EQ(Physics2D::OverlapCollider(nullptr, Physics2D::kAllLayers, results), 0);
}

TEST_F(PhysicsTest, BadPointsAreRefusedWithALogLine) {
    // Must exist before the collider is made, as the first message is logged while the points are
    // being added.
    LogCapture log;
    auto* c = Make("bad", {{0, 0}, {1, 0}, {std::numeric_limits<float>::quiet_NaN(), 1}});
    EXPECT_TRUE(log.Has("PolygonCollider2D.SetPath: path 0 has a non-finite point; path left empty"));
    EXPECT_TRUE(c->points().empty());
    // The collider still has its one path, now empty, so index 3 is refused and the collider
    // remains without a shape.
    c->SetPath(3, BoxPath({1, 1}));
    EXPECT_TRUE(log.Has("PolygonCollider2D.SetPath on 'bad': path 3 out of range (1 paths)"));
    EXPECT_FALSE(Physics2D::Raycast({-5, 0.5f}, {1, 0}));
    // These points are finite and therefore accepted, but they enclose no area, so the ray
    // crossing the line finds nothing.
    c->SetPath(0, {{0, 0}, {1, 0}, {2, 0}});  // colinear: no area
    EXPECT_FALSE(Physics2D::Raycast({0.5f, 5}, {0, -1}));
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {std::numeric_limits<float>::infinity(), 0}).collider, nullptr);
}

}  // namespace
