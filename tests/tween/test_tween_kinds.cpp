// Paths, punches and shakes, sequences, eases.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Tween.h"

using namespace engine;

namespace {

// A power of two, so the step is exact in binary and times turn into whole frames: 0.5 s is 16
// frames, 0.125 s is 4. The frame stamps in the logs below rely on this.
constexpr double kDt = 1.0 / 32;

// Each test gets its own engine on a fake clock, so time passes just when a test steps it.
class TweenKindsTest : public ::testing::Test {
protected:
    Engine engine{std::make_unique<FakeClock>()};
    void Run(double seconds) { engine.StepSeconds(seconds, kDt); }
    // Stamps an event with the frame it happened in, such as "A@16", so that a comparison of logs
    // checks timing and order together.
    std::string At(const std::string& what) const { return what + "@" + std::to_string(Time::frameCount()); }
};

// ---- paths ----

TEST_F(TweenKindsTest, PathReportsStartEveryWaypointThenCompletes) {
    GameObject* car = GameObject::Create("car");
    car->transform().SetPosition({0, 1, 1});
    std::vector<std::string> log;
    // Cleared by the update callback if z ever leaves 1. The waypoints share the start's depth, so
    // the path must not disturb it on the way.
    bool depthKept = true;
    // Three legs of 2 units at 4 units per second: a node every half second.
    Tweens::Path(car->transform(), {{0, 3, 1}, {2, 3, 1}, {2, 5, 1}}, 4)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnWaypointChange([&](int i) { log.push_back(At("wp" + std::to_string(i))); })
        .OnUpdate([&] { depthKept = depthKept && car->transform().position().z == 1; })
        .OnComplete([&] { log.push_back(At("complete")); });
    // 8 frames are 0.25 s, which at 4 units per second is 1 unit: y goes from 1 to 2 while x has
    // not begun to change.
    engine.StepFrames(8, kDt);  // half of the first leg
    EXPECT_NEAR(car->transform().position().y, 2, 1e-5);
    EXPECT_EQ(car->transform().position().x, 0);
    Run(2);
    // The start counts as node 0 and is reported on the first frame, so three waypoints give four
    // reports. The 6 units take 1.5 s, which is frame 48, and there the last waypoint is logged
    // before completion. Run(2) goes on past that point, so a repeated report would show up here.
    EXPECT_EQ(log, (std::vector<std::string>{"wp0@1", "wp1@16", "wp2@32", "wp3@48", "complete@48"}));
    EXPECT_TRUE(depthKept);
    EXPECT_EQ(car->transform().position(), (Vec3{2, 5, 1}));
}

// The path is 4 units long and lasts 1 s, so a 0.6 s frame covers 2.4 units. That one step must
// report the start and the points at x = 1 and x = 2, in order and without skipping. The second
// frame overshoots the end, and the object must still land exactly on the last waypoint.
TEST_F(TweenKindsTest, PathStepOverSeveralNodesReportsEachInOrder) {
    GameObject* g = GameObject::Create("guest");
    std::vector<int> reports;
    Tweens::Path(g->transform(), {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}, 1)
        .SetEase(Ease::Linear)
        .SetUpdate(true)
        .OnWaypointChange([&](int i) { reports.push_back(i); });
    engine.StepFrames(1, 0.6);  // one long unscaled frame: past nodes 0 and 1
    EXPECT_EQ(reports, (std::vector<int>{0, 1, 2}));
    engine.StepFrames(1, 0.6);
    EXPECT_EQ(reports, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(g->transform().position(), (Vec3{4, 0, 0}));
}

// Two loops of 0.5 s fit into the 1.5 s run. The second loop reports node 0 again, so the count of
// reported nodes has to be reset when the path restarts, or the second half of the list would be
// missing.
TEST_F(TweenKindsTest, RestartingPathReportsFromZeroEachLoop) {
    GameObject* g = GameObject::Create("g");
    std::vector<int> reports;
    Tweens::Path(g->transform(), {{1, 0, 0}, {1, 1, 0}}, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(2)
        .OnWaypointChange([&](int i) { reports.push_back(i); });
    Run(1.5);
    EXPECT_EQ(reports, (std::vector<int>{0, 1, 2, 0, 1, 2}));
}

// ---- punch and shake ----

TEST_F(TweenKindsTest, PunchAndShakeEndExactlyWhereTheyBegan) {
    // A bump curve as the ease, like a scene-made curve: it ends at 0, not 1.
    const AnimationCurve bump({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    // One row per tween variant. The factory takes the transform because the object is created
    // inside the loop, and its lambdas refer to the bump curve, which outlives the table.
    struct Case {
        const char* name;
        std::function<Tween(Transform&)> make;
        Vec3 bound;  // largest offset per axis
    };
    const Case cases[] = {
        {"punch", [&](Transform& t) { return Tweens::PunchPosition(t, {0.06f, -0.03f, 0}, 0.25f, 20, 1).SetEase(bump); },
         {0.06f, 0.03f, 0}},
        {"punch, no elasticity",
         [&](Transform& t) { return Tweens::PunchPosition(t, {0.5f, 0, 0}, 0.25f, 20, 0); }, {0.5f, 0, 0}},
        {"shake", [&](Transform& t) { return Tweens::ShakePosition(t, 0.5f, {0.1f, 0.1f, 0.1f}, 30, 90, true).SetEase(bump); },
         {0.1f, 0.1f, 0.1f}},
        {"shake without fade",
         [&](Transform& t) { return Tweens::ShakePosition(t, 0.5f, {0.2f, 0.1f, 0}, 10, 180, false); },
         {0.2f, 0.1f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* g = GameObject::Create(c.name);
        // 1.3 and 2.7 have no exact binary form, so adding an offset and taking it away again
        // could leave a rounding residue. The exact comparison at the end therefore demands that
        // the start value itself is put back.
        const Vec3 start{1.3f, -2.7f, -2.7f};
        g->transform().SetLocalPosition(start);
        // "moved" rules out a tween that passes by doing nothing, and "bounded" holds the offset
        // within the strength on each axis. The callbacks refer to these locals, so the tween has
        // to finish before the loop body ends.
        bool moved = false, bounded = true, done = false;
        c.make(g->transform())
            .OnUpdate([&] {
                Vec3 d = g->transform().localPosition() - start;
                moved = moved || d != Vec3{};
                bounded = bounded && std::fabs(d.x) <= c.bound.x + 1e-5f && std::fabs(d.y) <= c.bound.y + 1e-5f &&
                          std::fabs(d.z) <= c.bound.z + 1e-5f;
            })
            .OnComplete([&] { done = true; });
        // Longer than the longest case, 0.5 s, so each tween has completed before the checks.
        Run(0.6);
        EXPECT_TRUE(done);
        EXPECT_TRUE(moved);
        EXPECT_TRUE(bounded);
        EXPECT_EQ(g->transform().localPosition(), start);
        GameObject::Destroy(g);
    }
}

// The object is moved twice after the tween is made, the second time at 0.125 s, half way through
// the 0.25 s delay. Ending at 5 and not at 3 or 0 shows that the origin is read when the delay is
// over, not at creation or on the first frame.
TEST_F(TweenKindsTest, DelayedShakeStartsFromWhereTheObjectIsThen) {
    GameObject* g = GameObject::Create("car");
    Tweens::ShakePosition(g->transform(), 0.25f, {0.1f, 0.1f, 0}).SetDelay(0.25f);
    g->transform().SetLocalPosition({3, 3, 3});
    Run(0.125);
    g->transform().SetLocalPosition({5, 5, 5});
    Run(1);
    EXPECT_EQ(g->transform().localPosition(), (Vec3{5, 5, 5}));
}

// ---- sequences ----

TEST_F(TweenKindsTest, SequencePlacesTweensIntervalsAndCallbacks) {
    GameObject* g = GameObject::Create("coin");
    Transform& t = g->transform();
    std::vector<std::string> log;
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::Move(t, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { log.push_back(At("A")); }))
        .AppendInterval(0.25f)
        .AppendCallback([&] { log.push_back(At("callback")); })
        // Starts from where A left the coin, read when the sequence gets there.
        .Append(Tweens::Move(t, {1, 2, 0}, 0.5f).SetEase(Ease::Linear))
        .Insert(0, Tweens::Scale(t, {2, 2, 2}, 0.25f).SetEase(Ease::Linear))
        .InsertCallback(0.125f, [&] { log.push_back(At("early")); });
    seq.OnComplete([&] { log.push_back(At("sequence")); });
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
    Run(0.5);
    EXPECT_EQ(t.position(), (Vec3{1, 0, 0}));
    EXPECT_EQ(t.localScale(), (Vec3{2, 2, 2}));
    // B began at 0.75 s, so at 1.0 s it is 0.25 s into its 0.5 s and y is 1. An x of exactly 1
    // shows that B started from A's end point; from the origin, x would be 0.5 here.
    Run(0.5);  // 1.0 s: half way through B
    EXPECT_NEAR(t.position().y, 1, 1e-5);
    EXPECT_EQ(t.position().x, 1);
    Run(0.5);
    EXPECT_EQ(t.position(), (Vec3{1, 2, 0}));
    // At 32 frames per second, 0.125, 0.5, 0.75 and 1.25 s are frames 4, 16, 24 and 40.
    EXPECT_EQ(log, (std::vector<std::string>{"early@4", "A@16", "callback@24", "sequence@40"}));
    EXPECT_FALSE(seq.IsActive());
}

// One loop lasts 0.25 s, so 0.375 s is one and a half loops. The value is back at 0.5 although the
// getter would have returned 1 at the end of the first loop, so the child replays from its first
// start value.
TEST_F(TweenKindsTest, LoopingSequenceReplaysChildrenAndCallbacks) {
    float v = 0;
    int calls = 0;
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 1, 0.25f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++calls; });
    seq.SetLoops(3);
    Run(0.375);  // half way through the second loop
    EXPECT_NEAR(v, 0.5f, 1e-5);
    EXPECT_EQ(calls, 1);
    Run(1);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(v, 1);
}

// A sequence lives and dies with its children. At 0.25 s the move of b has not begun, yet b
// already counts as tweening, and killing by that target ends the sequence too. The second
// sequence is ended through the object of its first child instead.
TEST_F(TweenKindsTest, KillingAChildsTargetOrObjectEndsTheWholeSequence) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    std::vector<std::string> log;
    // The callbacks run after this lambda has returned, so they copy the name pointer and refer
    // just to the log, which belongs to the test.
    auto make = [&](const char* name) {
        return Tweens::NewSequence()
            .Append(Tweens::Move(a->transform(), {1, 0, 0}, 0.5f).OnKill([&log, name] { log.push_back(std::string(name) + " a"); }))
            .Append(Tweens::Move(b->transform(), {1, 0, 0}, 0.5f))
            .OnComplete([&log] { log.push_back("complete"); })
            .OnKill([&log, name] { log.push_back(std::string(name) + " seq"); });
    };
    Tween first = make("first");
    Run(0.25);
    EXPECT_TRUE(Tweens::IsTweening(&b->transform()));
    EXPECT_EQ(Tweens::Kill(&b->transform()), 1);
    EXPECT_FALSE(first.IsActive());
    Tween second = make("second");
    Run(0.25);
    engine.CancelObject(a);
    EXPECT_FALSE(second.IsActive());
    Run(1);
    // The child's kill callback comes before the sequence's own, and no "complete" appears even
    // after another second.
    EXPECT_EQ(log, (std::vector<std::string>{"first a", "first seq", "second a", "second seq"}));
}

// A tween can belong to one sequence and must join before it starts. The refused append leaves the
// second sequence empty, with a duration of 0, and does not disturb the first.
TEST_F(TweenKindsTest, SequenceRefusesStartedOrSharedTweens) {
    LogCapture logs;
    float v = 0;
    Tween solo = Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 1, 0.5f);
    Sequence one = Tweens::NewSequence().Append(solo);
    Sequence two = Tweens::NewSequence().Append(solo);  // already in `one`
    EXPECT_TRUE(logs.Has("Tween: only a fresh, live tween can join a sequence"));
    EXPECT_FLOAT_EQ(one.Duration(), 0.5f);
    EXPECT_FLOAT_EQ(two.Duration(), 0);
    Run(0.25);
    one.AppendInterval(1);
    EXPECT_TRUE(logs.Has("Tween: a started sequence takes no more intervals"));
    // Time is now 0.75 s, past the 0.5 s tween. Had the 1 s interval been accepted, the sequence
    // would last 1.5 s and still be active.
    Run(0.5);
    EXPECT_EQ(v, 1);
    EXPECT_FALSE(one.IsActive());
}

// ---- eases ----

TEST(TweenEase, StandardCurvesHitTheirKnownValues) {
    struct Case {
        Ease ease;
        float quarter, half;
    };
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.5f},
        {Ease::OutQuad, 0.4375f, 0.75f},
        {Ease::InOutSine, 0.1464466f, 0.5f},
        {Ease::InCubic, 0.015625f, 0.125f},
        {Ease::InBack, -0.0641366f, -0.0876975f},  // dips below the start
        {Ease::OutBack, 0.8174097f, 1.0876975f},   // overshoots the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EvaluateEase(c.ease, 0), 0, 1e-6);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.25f), c.quarter, 1e-5);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.half, 1e-5);
        EXPECT_NEAR(EvaluateEase(c.ease, 1), 1, 1e-6);
    }
}

TEST_F(TweenKindsTest, DefaultEaseServesTweensNamingNone) {
    // Set before the tweens are created, so that the one naming no ease can pick it up.
    Tweens::SetDefaultEase(Ease::InCubic);
    float unnamed = 0, named = 0, inSequence = 0;
    Tweens::To<float>([&] { return unnamed; }, [&](float x) { unnamed = x; }, 1, 1);
    Tweens::To<float>([&] { return named; }, [&](float x) { named = x; }, 1, 1).SetEase(Ease::Linear);
    // A sequence keeps linear time itself; its child names its own ease.
    Tweens::NewSequence().Append(
        Tweens::To<float>([&] { return inSequence; }, [&](float x) { inSequence = x; }, 1, 1).SetEase(Ease::Linear));
    Run(0.5);
    EXPECT_NEAR(unnamed, 0.125f, 1e-5);
    EXPECT_NEAR(named, 0.5f, 1e-5);
    // At half time InCubic gives 0.125. If the sequence took the default ease for its own time,
    // the linear child would show 0.125 here instead of 0.5.
    EXPECT_NEAR(inSequence, 0.5f, 1e-5);
}

TEST_F(TweenKindsTest, CurveEaseSpansTheCurvesOwnKeyRange) {
    // Smoothstep over 0..2: a quarter of the tween reads the curve at 0.5.
    const AnimationCurve smooth({{0, 0, 0, 0}, {2, 1, 0, 0}});
    float v = 0;
    Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 8, 1).SetEase(smooth);
    Run(0.25);
    // Smoothstep a quarter of the way along its range is 3 * 0.0625 - 2 * 0.015625 = 0.15625,
    // scaled by the target 8 to 1.25.
    EXPECT_NEAR(v, 8 * 0.15625f, 1e-4);
    Run(1);
    EXPECT_EQ(v, 8);
}

}  // namespace
