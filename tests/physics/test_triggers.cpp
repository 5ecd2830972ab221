/*
 * Checks when trigger contacts are reported, to whom and in which order. The fixture gives each
 * collider's object a component that writes the contacts it receives into one shared log, and the
 * tests move or switch colliders, step the engine and then take the log. Reports come in the fixed
 * step, so a change shows in the log only after a step, while switching a collider off lowers the
 * contact count at once. The later tests cover fast movers, which are swept along their path, and
 * a crowd whose contact count is compared with a full scan of the pairs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/engine/Engine.h"
#include "platform/engine/Physics2D.h"

using namespace engine;

namespace {

using Path = std::vector<Vec2>;
Path BoxPath(Vec2 half) { return {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}}; }

// Has no behaviour. It only gives GetComponent on a contact something to find on one side and miss
// on the other.
struct Marker : Component {};

// Records every contact it receives as "<own collider object> > <other collider object>".
struct Contacts : Component {
    // Points to the fixture's log and is not owned here, so that the lines of all objects land in
    // one list in delivery order.
    std::vector<std::string>* log;
    // Optional. It runs after the line has been written, so a handler that switches something off
    // still leaves its own entry.
    std::function<void(const TriggerContact&)> onEnter;
    explicit Contacts(std::vector<std::string>* l) : log(l) {}
    void OnTriggerEnter2D(const TriggerContact& c) override {
        // The receiving object comes first, because a body also gets the contacts of its child
        // colliders: "car:move shape>strip" is the car being told that its move shape touched the
        // strip.
        log->push_back(gameObject()->name() + ":" + c.ownCollider->name() + ">" + c.gameObject->name());
        if (onEnter) onEnter(c);
    }
};

// Moves its object every fixed step, as the car's straight run does.
struct Runner : Component {
    Vec2 velocity;
    explicit Runner(Vec2 v) : velocity(v) {}
    void FixedUpdate() override {
        // With the 0.02 s step, a velocity of 300 moves the object by 6 units per step.
        Vec3 p = transform().position();
        transform().SetPosition({p.x + velocity.x * Time::fixedDeltaTime(), p.y + velocity.y * Time::fixedDeltaTime(), p.z});
    }
};

class TriggerTest : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;  // one fixed step per frame
    Engine engine{std::make_unique<FakeClock>()};
    std::vector<std::string> log;

    // The log component is added before the collider, so it is in place when the first step can
    // report.
    PolygonCollider2D* Make(const std::string& name, Path pts, Vec2 pos, bool trigger = false) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetLocalPosition({pos.x, pos.y, 0});
        go->AddComponent<Contacts>(&log);
        auto* c = go->AddComponent<PolygonCollider2D>(std::move(pts));
        c->isTrigger = trigger;
        return c;
    }
    void Step(int n = 1) { engine.StepFrames(n, kStep); }
    // Changes the transform only. Contacts are brought up to date by the next fixed step.
    void MoveTo(PolygonCollider2D* c, Vec2 p) { c->transform().SetLocalPosition({p.x, p.y, 0}); }
    // Returns the lines so far and leaves the log empty, so each check sees just what happened
    // since the last one.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

using Log = std::vector<std::string>;

TEST_F(TriggerTest, EnterOncePerContactOnBothSidesAndAgainAfterSeparating) {
    auto* strip = Make("strip", BoxPath({0.5f, 5}), {0, 0}, true);
    auto* car = Make("car", BoxPath({1, 1}), {-5, 0});
    Step();
    EXPECT_TRUE(Take().empty());

    MoveTo(car, {-1.2f, 0});  // overlapping by 0.3
    EXPECT_TRUE(Take().empty());  // only after a fixed step
    Step();
    // One pair gives two lines, one for each side, with the collider that was made first served
    // first.
    EXPECT_EQ(Take(), (Log{"strip:strip>car", "car:car>strip"}));
    MoveTo(car, {-1.0f, 0});
    Step(3);
    EXPECT_TRUE(Take().empty());  // still the same contact

    MoveTo(car, {-5, 0});
    Step();
    EXPECT_TRUE(Take().empty());
    MoveTo(car, {-1.5f, 0});  // edge to edge counts as touching
    Step();
    EXPECT_EQ(Take(), (Log{"strip:strip>car", "car:car>strip"}));
    // The pair is counted once although both sides were told.
    EXPECT_EQ(engine.GetSystem<Physics2DWorld>()->contactCount(), 1u);
    (void)strip;
}

TEST_F(TriggerTest, ContactNamesTheOtherColliderObjectBodyAndComponents) {
    auto* strip = Make("strip", BoxPath({0.5f, 5}), {0, 0}, true);
    strip->gameObject()->AddComponent<Marker>();
    GameObject* car = GameObject::Create("car");
    car->transform().SetLocalPosition({-5, 0, 0});
    car->AddComponent<Contacts>(&log);
    GameObject* shapeObj = GameObject::Create("move shape", car);
    shapeObj->AddComponent<Contacts>(&log);
    auto* shape = shapeObj->AddComponent<PolygonCollider2D>(BoxPath({1, 1}));
    // The shape sits on a child object but belongs to the car, so moving the car moves it and the
    // car hears of its contacts.
    shape->SetAttachedBody(car);

    TriggerContact seenByStrip, seenByCar;
    strip->GetComponent<Contacts>()->onEnter = [&](const TriggerContact& c) { seenByStrip = c; };
    car->GetComponent<Contacts>()->onEnter = [&](const TriggerContact& c) { seenByCar = c; };
    car->transform().SetLocalPosition({-1, 0, 0});
    Step();
    // The collider's own object, then its body's object.
    EXPECT_EQ(Take(), (Log{"strip:strip>move shape", "move shape:move shape>strip", "car:move shape>strip"}));
    EXPECT_EQ(seenByStrip.collider, shape);
    EXPECT_EQ(seenByStrip.gameObject, shapeObj);
    EXPECT_EQ(seenByStrip.body, car);
    EXPECT_EQ(&seenByStrip.transform(), &shapeObj->transform());
    EXPECT_EQ(seenByCar.collider, strip);
    EXPECT_EQ(seenByCar.ownCollider, shape);
    // The lookup goes to the other side of the contact, here the strip, which carries the marker.
    // Seen from the strip, the car's shape has none.
    EXPECT_NE(seenByCar.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(seenByStrip.GetComponent<Marker>(), nullptr);
}

struct PairCase {
    const char* name;
    bool triggerA, triggerB;
    int layerA, layerB;
    bool sameBody;
    // Switches off the pair of layers 3 and 4 only. Layers 3 with 5 and 4 with 4 must still report
    // while it is off.
    bool matrixOff;
    bool reported;
};

TEST_F(TriggerTest, WhichPairsReport) {
    const std::vector<PairCase> cases = {
        {"trigger and solid", true, false, 0, 0, false, false, true},
        {"two triggers", true, true, 0, 0, false, false, true},
        {"two solids", false, false, 0, 0, false, false, false},
        {"layers switched off in the matrix", true, false, 3, 4, false, true, false},
        {"other layer pairs unaffected", true, false, 3, 5, false, true, true},
        {"one layer with itself switched off", true, false, 4, 4, false, true, true},
        {"colliders of one body", true, false, 0, 0, true, false, false},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* a = Make("a", BoxPath({1, 1}), {0, 0}, c.triggerA);
        auto* b = Make("b", BoxPath({1, 1}), {5, 0}, c.triggerB);
        a->SetLayer(c.layerA);
        b->SetLayer(c.layerB);
        if (c.sameBody) {
            // The colliders of one body do not report each other, so b has to be both under a and
            // attached to it.
            b->gameObject()->SetParent(a->gameObject());
            b->SetAttachedBody(a->gameObject());
        }
        if (c.matrixOff) Physics2D::SetLayerCollision(3, 4, false);
        // Takes one step while the two are apart, so the report that follows comes from the move
        // to x 1.
        Step();
        MoveTo(b, {1, 0});
        Step();
        EXPECT_EQ(Take().size(), c.reported ? 2u : 0u);
        // Restored in each round, so that the matrix does not affect the cases that follow.
        Physics2D::SetLayerCollision(3, 4, true);
        GameObject::Destroy(a->gameObject());
        GameObject::Destroy(b->gameObject());
        Step();
        Take();
    }
}

TEST_F(TriggerTest, LayerMatrixSwitchedBackOnReportsAnOngoingOverlap) {
    auto* a = Make("a", BoxPath({1, 1}), {0, 0}, true);
    auto* b = Make("b", BoxPath({1, 1}), {1, 0});
    a->SetLayer(3);
    b->SetLayer(4);
    // Set as (4, 3) and read as (3, 4), because the matrix is symmetric.
    Physics2D::SetLayerCollision(4, 3, false);
    EXPECT_FALSE(Physics2D::GetLayerCollision(3, 4));
    Step(2);
    EXPECT_TRUE(Take().empty());
    Physics2D::SetLayerCollision(3, 4, true);
    // The two have overlapped all along without moving, so switching the layers on must itself
    // lead to the report.
    Step();
    EXPECT_EQ(Take().size(), 2u);
}

// Pairs where nothing moved keep last step's answer; a settings change must still count.
TEST_F(TriggerTest, SettingChangesWithoutMotionAreSeen) {
    struct Case {
        const char* name;
        // before sets up an overlap that must stay silent, and change alters one setting without
        // moving anything.
        std::function<void(PolygonCollider2D* a, PolygonCollider2D* b)> before, change;
    };
    const std::vector<Case> cases = {
        {"trigger switched on", [](auto* a, auto*) { a->isTrigger = false; }, [](auto* a, auto*) { a->isTrigger = true; }},
        {"moved to a colliding layer",
         [](auto*, auto* b) {
             Physics2D::SetLayerCollision(0, 6, false);
             b->SetLayer(6);
         },
         [](auto*, auto* b) { b->SetLayer(7); }},
        {"body detached",
         [](auto* a, auto* b) {
             b->gameObject()->SetParent(a->gameObject());
             b->SetAttachedBody(a->gameObject());
         },
         [](auto*, auto* b) { b->SetAttachedBody(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* a = Make("a", BoxPath({1, 1}), {0, 0}, true);
        auto* b = Make("b", BoxPath({1, 1}), {1, 0});
        c.before(a, b);
        // The boxes cover x -1..1 and 0..2, so only the setting keeps them quiet. The two steps
        // let that answer settle before the change.
        Step(2);
        EXPECT_TRUE(Take().empty());
        c.change(a, b);
        Step();
        EXPECT_EQ(Take().size(), 2u);
        // The change counts as one new contact, which is not reported again while it lasts.
        Step(2);
        EXPECT_TRUE(Take().empty());
        Physics2D::SetLayerCollision(0, 6, true);
        GameObject::Destroy(a->gameObject());
        GameObject::Destroy(b->gameObject());
        Step();
    }
}

TEST_F(TriggerTest, DisablingDropsThePairAndEnablingReportsAgain) {
    auto* strip = Make("strip", BoxPath({1, 1}), {0, 0}, true);
    auto* car = Make("car", BoxPath({1, 1}), {1, 0});
    Step();
    EXPECT_EQ(Take().size(), 2u);
    car->SetEnabled(false);
    // No step has run since the switch, so the pair is dropped by SetEnabled itself.
    EXPECT_EQ(engine.GetSystem<Physics2DWorld>()->contactCount(), 0u);
    Step(2);
    EXPECT_TRUE(Take().empty());
    // Off and on again between two steps, as the tap does with the main collider.
    car->SetEnabled(true);
    Step();
    EXPECT_EQ(Take().size(), 2u);
    // Switching off the whole object ends the contact too, even though the collider's own flag is
    // untouched.
    strip->gameObject()->SetActive(false);
    Step();
    strip->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(Take().size(), 2u);
    // A collider that is off from the start never reports.
    auto* late = Make("late", BoxPath({1, 1}), {0, 0});
    // It overlaps both the strip and the car but is switched off before its first step, so no
    // report may come from either.
    late->SetEnabled(false);
    Step(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, HandlerSwitchingTheOtherSideOffStopsItsDelivery) {
    auto* strip = Make("strip", BoxPath({1, 1}), {0, 0}, true);
    auto* car = Make("car", BoxPath({1, 1}), {5, 0});
    // The strip is told first and switches the car's collider off in its handler. The car's own
    // delivery is then left out and the pair is gone, so handlers may change colliders while
    // contacts are being delivered.
    strip->GetComponent<Contacts>()->onEnter = [&](const TriggerContact& c) { c.collider->SetEnabled(false); };
    Step();
    MoveTo(car, {1, 0});
    Step();
    EXPECT_EQ(Take(), (Log{"strip:strip>car"}));
    EXPECT_EQ(engine.GetSystem<Physics2DWorld>()->contactCount(), 0u);
}

TEST_F(TriggerTest, ZeroScaleNeverReports) {
    Make("strip", BoxPath({1, 1}), {0, 0}, true);
    auto* car = Make("car", BoxPath({1, 1}), {0, 0});
    // A scale of zero leaves the car without a shape, although it stands in the middle of the
    // strip.
    car->transform().SetLocalScale({0, 0, 1});
    Step(2);
    EXPECT_TRUE(Take().empty());
    car->transform().SetLocalScale({0.5f, 0.5f, 1});  // growing out of a garage
    Step();
    EXPECT_EQ(Take().size(), 2u);
}

struct SweepCase {
    const char* name;
    Vec2 carStart, carVelocity;  // per second, moved in the fixed step
    Vec2 stripVelocity;
    float stripRotation;
    bool reported;
};

// A 0.05-wide road strip and a car that covers several units per step.
TEST_F(TriggerTest, FastMoversDoNotTunnelThroughAThinStrip) {
    // In the last two cases the paths miss each other. Beside the strip, the car's lower edge runs
    // at y 6.5 and the strip ends at 5. When both move along, the gap of 3 between the centres
    // does not change, so the sweep has to use the relative motion.
    const std::vector<SweepCase> cases = {
        {"straight across", {-3, 0}, {300, 0}, {0, 0}, 0, true},
        {"diagonal across", {-3, -3}, {300, 300}, {0, 0}, 0, true},
        {"across a rotated strip", {-3, 0}, {300, 0}, {0, 0}, 45, true},
        {"strip moving into a standing car", {3, 0}, {0, 0}, {300, 0}, 0, true},
        {"both moving towards each other", {3, 0}, {-300, 0}, {300, 0}, 0, true},
        {"passing beside the strip", {-3, 7}, {300, 0}, {0, 0}, 0, false},
        {"moving along with the strip", {-6, 0}, {300, 0}, {300, 0}, 0, false},
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A moving strip starts at x -3 and a resting one at 0, so that the car's start in the
        // table fits both.
        auto* strip = Make("strip", BoxPath({0.025f, 5}), c.stripVelocity.x > 0 ? Vec2{-3, 0} : Vec2{0, 0}, true);
        strip->transform().SetLocalRotation(c.stripRotation);
        auto* car = Make("car", BoxPath({0.5f, 0.5f}), c.carStart);
        Step();  // a first place to sweep from
        // Added only after the first step, since that step must record the place where the car
        // stands before it moves.
        car->gameObject()->AddComponent<Runner>(c.carVelocity);
        strip->gameObject()->AddComponent<Runner>(c.stripVelocity);
        Step(2);  // 6 units a step: each ends well past the other
        EXPECT_EQ(Take().size(), c.reported ? 2u : 0u);
        GameObject::Destroy(strip->gameObject());
        GameObject::Destroy(car->gameObject());
        Step();
        Take();
    }
}

// Tweens move things after the fixed steps; the next step still sees the path taken.
TEST_F(TriggerTest, MovesMadeOutsideTheFixedStepAreSwept) {
    Make("strip", BoxPath({0.025f, 5}), {0, 0}, true);
    auto* car = Make("car", BoxPath({0.5f, 0.5f}), {-3, 0});
    Step();
    MoveTo(car, {3, 0});
    // 0.005 s is a quarter of a fixed step. This frame and the three below add up to 0.02 s, so
    // the one step comes at the end and sweeps from -3 to 9.
    engine.StepFrames(1, 0.005);  // no fixed step in this frame
    EXPECT_TRUE(Take().empty());
    MoveTo(car, {9, 0});
    engine.StepFrames(3, 0.005);  // the step that comes sees the whole way from -3
    EXPECT_EQ(Take().size(), 2u);
}

// Re-enabling far away starts a new sweep instead of sweeping from where it was switched off.
TEST_F(TriggerTest, NoSweepAcrossADisabledSpellOrAShapeChange) {
    Make("strip", BoxPath({0.025f, 5}), {0, 0}, true);
    auto* car = Make("car", BoxPath({0.5f, 0.5f}), {-3, 0});
    Step();
    car->SetEnabled(false);
    // The car passes the strip while it is switched off. Enabling it at 3 starts from there, so
    // the way from -3 is not swept.
    MoveTo(car, {3, 0});
    car->SetEnabled(true);
    Step();
    EXPECT_TRUE(Take().empty());
    // The new outline breaks the sweep as well: the car crosses the strip on its way back to -3 in
    // the same step, and nothing is reported.
    car->SetPath(0, {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}});
    MoveTo(car, {-3, 0});
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, MirroredShapesReportLikeTheirOriginals) {
    Make("strip", BoxPath({0.5f, 5}), {0, 0}, true);
    // An L whose foot reaches the strip only when mirrored.
    auto* car = Make("car", {{0, 0}, {2, 0}, {2, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}}, {2, 0});
    Step();
    EXPECT_TRUE(Take().empty());
    car->transform().SetLocalScale({-1, 1, 1});
    Step();
    EXPECT_EQ(Take().size(), 2u);
}

}  // namespace

namespace {

// Every pair that reports contacts and overlaps now, counted the slow way.
size_t OverlappingPairs(const std::vector<PolygonCollider2D*>& all) {
    size_t n = 0;
    // j starts after i, so each pair is counted once, as contactCount does.
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            PolygonCollider2D* a = all[i];
            PolygonCollider2D* b = all[j];
            // Two solids report nothing, so at least one trigger is needed. Layers and bodies are
            // not looked at, because the crowd leaves both at their defaults.
            if (!a->registered() || !b->registered() || (!a->isTrigger && !b->isTrigger)) continue;
            if (a->WorldShape().Empty() || b->WorldShape().Empty()) continue;
            n += physics2d::ShapesOverlap(a->WorldShape(), b->WorldShape()) ? 1 : 0;
        }
    return n;
}

}  // namespace

// A crowd of overlapping colliders switched on and off, moved and removed in every
// order: the pairs kept are always exactly the overlapping ones, and dropping one
// collider leaves the other pairs alone (no second report for them).
TEST_F(TriggerTest, ContactsStayExactThroughDisablesMovesAndRemovals) {
    std::vector<PolygonCollider2D*> all;
    // Eight to a row at a spacing of 0.5: number 9 is at (0.5, 0.5). The boxes are 1.2 wide, so
    // each overlaps neighbours up to two places away. Each third one is solid.
    for (int i = 0; i < 60; ++i)
        all.push_back(Make("c" + std::to_string(i), BoxPath({0.6f, 0.6f}), {static_cast<float>(i % 8) * 0.5f, static_cast<float>(i / 8) * 0.5f},
                           i % 3 != 0));
    Physics2DWorld* world = engine.GetSystem<Physics2DWorld>();
    Step();
    // Guards the test itself, since a sparse start would make the comparisons below say little.
    ASSERT_GT(world->contactCount(), 300u);
    EXPECT_EQ(world->contactCount(), OverlappingPairs(all));
    Take();

    uint32_t rng = 7;
    auto next = [&](uint32_t n) {
        // A small generator of its own gives the same sequence on each platform. The shift takes
        // the result from the higher bits, and n must not be zero.
        rng = rng * 1664525u + 1013904223u;
        return (rng >> 8) % n;
    };
    for (int step = 0; step < 120; ++step) {
        for (int k = 0; k < 4; ++k) {
            PolygonCollider2D* c = all[next(static_cast<uint32_t>(all.size()))];
            switch (next(4)) {
                case 0: c->SetEnabled(!c->enabled()); break;
                case 1: MoveTo(c, {static_cast<float>(next(40)) * 0.1f, static_cast<float>(next(40)) * 0.1f}); break;
                case 2: c->isTrigger = !c->isTrigger; break;
                case 3:
                    // Colliders are removed only in each tenth step and while more than 20 are
                    // left, so that the crowd stays dense enough to test.
                    if (all.size() > 20 && step % 10 == 0) {
                        GameObject::Destroy(c->gameObject());
                        all.erase(std::find(all.begin(), all.end(), c));
                    }
                    break;
            }
        }
        // The moves, trigger changes and destroys of this round take effect in the step, so the
        // full scan is comparable only after it.
        Step();
        ASSERT_EQ(world->contactCount(), OverlappingPairs(all)) << "step " << step;
    }

    // Three standing in one place: switching one off drops its two pairs only, and the
    // third pair is not reported again.
    for (PolygonCollider2D* c : all) GameObject::Destroy(c->gameObject());
    Step();
    ASSERT_EQ(world->contactCount(), 0u);
    // The boxes cover x -1..1, -0.5..1.5 and 0..2, so each pair overlaps and there are three
    // contacts.
    auto* a = Make("a", BoxPath({1, 1}), {0, 0}, true);
    auto* b = Make("b", BoxPath({1, 1}), {0.5f, 0}, true);
    auto* c = Make("c", BoxPath({1, 1}), {1, 0}, true);
    Step();
    EXPECT_EQ(world->contactCount(), 3u);
    Take();
    b->SetEnabled(false);
    // Only the pair of a and c is left, and it is left at once, before the next step.
    EXPECT_EQ(world->contactCount(), 1u);
    Step(2);
    EXPECT_TRUE(Take().empty());
    b->SetEnabled(true);
    Step();
    EXPECT_EQ(world->contactCount(), 3u);
    // Only the two pairs with b come back, each with both its sides. A line with a and c would
    // mean that their lasting contact had been taken for a new one.
    EXPECT_EQ(Take(), (Log{"a:a>b", "b:b>a", "b:b>c", "c:c>b"}));
    (void)a;
    (void)c;
}
