/*
 * Checks what sprites, text, particles and sprite animations would show, without a real screen or
 * real time. WorldTest sets up a 540 x 960 screen, a small sprite library and a camera; a test
 * adds objects, steps the engine where time matters, then reads the order from
 * WorldRenderer::Sorted or the calls that DrawPass left in a RecordingTarget. The expected pixels
 * rest on one mapping: world (0, 0) is pixel (270, 480), one unit is 96 px, and world y points up
 * while pixel y points down. Screen size, sprite library and time scale are reached through
 * statics, so they are set or put back around the tests.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteAnimator.h"

using namespace engine;

namespace {

// Keeps what was drawn instead of drawing it.
struct RecordingTarget : IDrawTarget {
    // The meaning of pts depends on kind: outline points for "poly" and "tris", the two ends for
    // "line", a position for "text". For "rrect" the second point is the width and height, and for
    // "circle" it is the radius twice, so neither is a place on the screen.
    struct Call {
        std::string kind;
        std::vector<Vec2> pts;
        Color color;
        std::string text = {};
        float size = 0;
    };
    // In drawing order, and added to by each pass until a test clears it; a test that draws again
    // must clear first, or calls[0] is still the old picture.
    std::vector<Call> calls;
    int Width() const override { return 540; }
    int Height() const override { return 960; }
    void Clear(Color) override {}
    void FillPolygon(const std::vector<Vec2>& pts, Color c) override { calls.push_back({"poly", pts, c}); }
    void FillRoundedRect(PixelRect r, float, Color c) override { calls.push_back({"rrect", {{r.x, r.y}, {r.w, r.h}}, c}); }
    void FillCircle(Vec2 p, float r, Color c) override { calls.push_back({"circle", {p, {r, r}}, c}); }
    void DrawLine(Vec2 a, Vec2 b, float, Color c) override { calls.push_back({"line", {a, b}, c}); }
    // Only the first vertex's colour is kept, so a list with mixed colours can't be told apart
    // here. An empty list still records a call, with a default colour.
    void FillTriangles(const std::vector<DrawVertex>& t) override {
        Call call{"tris", {}, t.empty() ? Color{} : t[0].color};
        for (auto& v : t) call.pts.push_back(v.pos);
        calls.push_back(call);
    }
    // A made-up font in which a character is half as wide as the size: "12" at size 48 measures
    // 0.5 x 48 x 2 = 48 wide and 48 high. The centring test depends on these numbers.
    Vec2 MeasureText(const std::string& text, float size, bool) override { return {size * 0.5f * text.size(), size}; }
    void DrawText(const std::string& text, Vec2 at, float size, Color c, FontFace) override {
        calls.push_back({"text", {at}, c, text, size});
    }
    void PushClip(PixelRect) override {}
    void PopClip() override {}
};

class WorldTest : public ::testing::Test {
protected:
    // Runs after the members are built, so the engine already exists when the camera object is
    // created. The library is emptied first so that sprites of an earlier test can't be found by
    // name.
    void SetUp() override {
        Camera::SetScreenSize(540, 960);
        SpriteLibrary::Get().Clear();
        SpriteLibrary::Get().AddPolygon("box", {{-1, -0.5f}, {1, -0.5f}, {1, 0.5f}, {-1, 0.5f}}, Color::White());
        SpriteLibrary::Get().AddArrow("arrow", {2, 1}, Color::White());
        GameObject* camGo = GameObject::Create("Cam");
        camGo->transform().SetPosition({0, 0, -10});
        cam = camGo->AddComponent<Camera>();
        // Half the visible height in units: 960 px / (2 x 5) = 96.
        cam->orthographicSize = 5;  // 96 px per unit
    }
    void TearDown() override { SpriteLibrary::Get().Clear(); }

    // Returns the renderer rather than the object, so a test can go on to disable, tint or resize
    // it; the object is reached through gameObject().
    SpriteRenderer* Sprite(const std::string& name, Vec3 pos, int order = 0, const std::string& sprite = "box") {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(pos);
        auto* r = go->AddComponent<SpriteRenderer>(sprite);
        r->sortingOrder = order;
        return r;
    }
    static std::vector<std::string> Names(const std::vector<WorldDrawable*>& v) {
        std::vector<std::string> out;
        for (auto* d : v) out.push_back(d->gameObject()->name());
        return out;
    }

    // Declared in the fixture so that each test gets a new engine, which outlives TearDown and the
    // test's own body.
    Engine engine{std::make_unique<FakeClock>()};
    Camera* cam = nullptr;
};

// Three keys are checked in turn: sorting order puts board (-10) first and overlay (5) last; among
// order 0 a larger z comes first, 2 before 0.5 before -1; carMid and twinA tie on both and keep
// creation order. Overlay is listed although its z of -50 lies behind the camera at -10.
TEST_F(WorldTest, OrderIsSortingOrderThenFarToNearThenCreation) {
    Sprite("carTop", {0, 2, 2});
    Sprite("overlay", {0, 0, -50}, 5);
    Sprite("carBottom", {0, -1, -1});
    Sprite("board", {0, 0, 100}, -10);
    Sprite("carMid", {0, 0.5f, 0.5f});
    Sprite("twinA", {1, 0.5f, 0.5f});  // same depth and order: creation order
    // Cars lower on the board are nearer the viewer and draw later, on top.
    EXPECT_EQ(Names(WorldRenderer::Sorted(0)),
              (std::vector<std::string>{"board", "carTop", "carMid", "twinA", "carBottom", "overlay"}));
}

// The ways to hide are independent: the component is off, the whole object is off, or the tint's
// alpha is 0. Each such sprite is dropped while the list is built, not later while drawing.
TEST_F(WorldTest, HiddenSpritesAreLeftOut) {
    Sprite("shown", {0, 0, 0});
    Sprite("disabled", {0, 0, 0})->SetEnabled(false);
    Sprite("inactive", {0, 0, 0})->gameObject()->SetActive(false);
    Sprite("clear", {0, 0, 0})->color = Color(1, 1, 1, 0);
    Sprite("noSprite", {0, 0, 0}, 0, "");
    EXPECT_EQ(Names(WorldRenderer::Sorted(0)), (std::vector<std::string>{"shown"}));
}

// Two passes are drawn under one LogCapture, because a warning repeated each frame would flood the
// log; the second pass must add no line.
TEST_F(WorldTest, UnknownSpriteWarnsOnceAndDrawsNothing) {
    Sprite("ghost", {0, 0, 0}, 0, "no/such_sprite");
    RecordingTarget t;
    LogCapture log;
    WorldRenderer::DrawPass(t, 0);
    WorldRenderer::DrawPass(t, 0);
    EXPECT_TRUE(t.calls.empty());
    EXPECT_EQ(log.Count("sprite not found: no/such_sprite"), 1);
}

// A group's sortingOrder serves as the number of the pass its subtree moves to, so car and roof
// leave pass 0 for pass 150. Inside that pass their own orders, 0 and 1, still decide who is on
// top.
TEST_F(WorldTest, EnabledSortingGroupLiftsItsSubtreeIntoItsOwnPass) {
    GameObject* car = GameObject::Create("car");
    car->transform().SetPosition({0, 1, 1});
    car->AddComponent<SpriteRenderer>("box");
    GameObject* roof = GameObject::Create("roof", car);
    roof->AddComponent<SpriteRenderer>("box")->sortingOrder = 1;
    auto* group = car->AddComponent<SortingGroup>();
    group->sortingOrder = 150;
    Sprite("board", {0, 0, 100}, -10);

    EXPECT_EQ(Names(WorldRenderer::Sorted(0)), (std::vector<std::string>{"board"}));
    EXPECT_EQ(Names(WorldRenderer::Sorted(150)), (std::vector<std::string>{"car", "roof"}));
    EXPECT_EQ(WorldRenderer::LiftedPasses(), (std::vector<int>{150}));

    // With the group off the subtree returns to pass 0, and the list of lifted passes must be
    // empty again, or a caller would run a pass with nothing in it.
    group->SetEnabled(false);
    EXPECT_EQ(Names(WorldRenderer::Sorted(0)), (std::vector<std::string>{"board", "car", "roof"}));
    EXPECT_TRUE(WorldRenderer::LiftedPasses().empty());
}

TEST_F(WorldTest, SpriteGoesThroughTransformAndCamera) {
    auto* r = Sprite("a", {1, 0, 0}, 0, "arrow");
    RecordingTarget t;
    // Plain: centre at world x 1 -> 366 px; the tip at world x 2 -> 462 px.
    WorldRenderer::DrawPass(t, 0);
    ASSERT_EQ(t.calls.size(), 1u);
    // Both helpers dereference the result of a search, so the point list must not be empty.
    auto maxX = [](const std::vector<Vec2>& p) {
        return std::max_element(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; })->x;
    };
    auto minX = [](const std::vector<Vec2>& p) {
        return std::min_element(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; })->x;
    };
    auto tipOf = [](const std::vector<Vec2>& p) {  // the lone vertex on the centre line
        for (Vec2 v : p)
            if (std::fabs(v.y - 480) < 0.01f) return v;
        // No vertex on the centre line: a point off the screen, which makes the comparison with
        // the expected tip fail.
        return Vec2{-1, -1};
    };
    EXPECT_NEAR(tipOf(t.calls[0].pts).x, 462, 0.01f);
    // The arrow is 2 units wide around x 366, so its back edge is at 366 - 96 = 270.
    EXPECT_NEAR(minX(t.calls[0].pts), 270, 0.01f);

    // Mirrored by a negative x scale: the tip points left.
    r->transform().SetLocalScale({-1, 1, 1});
    t.calls.clear();
    WorldRenderer::DrawPass(t, 0);
    ASSERT_EQ(t.calls.size(), 1u);
    // The centre stays at 366 and the two ends trade places: the tip moves from 462 to 270 and the
    // back edge from 270 to 462. Checking the extent alone would miss this, as it is the same both
    // ways.
    EXPECT_NEAR(tipOf(t.calls[0].pts).x, 270, 0.01f);
    EXPECT_NEAR(maxX(t.calls[0].pts), 462, 0.01f);

    // A drawn size twice the native one doubles the extent; native size restores it.
    r->transform().SetLocalScale({1, 1, 1});
    r->SetSize({4, 2});
    t.calls.clear();
    WorldRenderer::DrawPass(t, 0);
    // 4 units x 96 px = 384, against 192 at the native width of 2.
    EXPECT_NEAR(maxX(t.calls[0].pts) - minX(t.calls[0].pts), 384, 0.01f);
    r->SetNativeSize();
    EXPECT_EQ(r->size(), Vec2(2, 1));

    // Scale 0 (a garage car before it grows): nothing at all.
    r->transform().SetLocalScale({0, 0, 1});
    t.calls.clear();
    WorldRenderer::DrawPass(t, 0);
    EXPECT_TRUE(t.calls.empty());
}

// Tint and sprite colour are multiplied channel by channel, alpha included: red 0.5 x 1, green 1 x
// 0.5, blue 1 x 0, alpha 0.5 x 0.5 = 0.25.
TEST_F(WorldTest, TintMultipliesColourAndAlpha) {
    SpriteLibrary::Get().AddPolygon("half", {{0, 0}, {1, 0}, {0, 1}}, Color(0.5f, 1, 1, 0.5f));
    auto* r = Sprite("t", {0, 0, 0}, 0, "half");
    r->color = Color(1, 0.5f, 0, 0.5f);
    RecordingTarget t;
    WorldRenderer::DrawPass(t, 0);
    ASSERT_EQ(t.calls.size(), 1u);
    EXPECT_EQ(t.calls[0].color, Color(0.5f, 0.5f, 0, 0.25f));
}

TEST_F(WorldTest, TextMeshIsCentredAndScaled) {
    GameObject* go = GameObject::Create("count");
    // One unit right and one up from the middle: x is 270 + 96 = 366 and y is 480 - 96 = 384.
    go->transform().SetPosition({1, 1, 0});
    go->transform().SetLocalScale({2, 2, 1});
    auto* tm = go->AddComponent<TextMesh>("12");
    tm->characterSize = 0.25f;
    RecordingTarget t;
    WorldRenderer::DrawPass(t, 0);
    ASSERT_EQ(t.calls.size(), 1u);
    EXPECT_EQ(t.calls[0].text, "12");
    EXPECT_FLOAT_EQ(t.calls[0].size, 48.0f);  // 0.25 x 2 x 96
    // Measured 48 x 48 around (366, 384).
    EXPECT_EQ(t.calls[0].pts[0], Vec2(342, 360));
}

TEST_F(WorldTest, NoCameraDrawsNothing) {
    Sprite("a", {0, 0, 0});
    cam->SetEnabled(false);
    RecordingTarget t;
    WorldRenderer::DrawPass(t, 0);
    EXPECT_TRUE(t.calls.empty());
}

// Two states are kept apart: isStopped() is about emission, IsAlive() about particles still in the
// air. Stopped is raised once emission has ended and the last particle is gone, whichever comes
// later.
TEST_F(WorldTest, ParticlesPlayRunOutAndReportStopped) {
    GameObject* go = GameObject::Create("fx");
    auto* p = go->AddComponent<ParticleEmitter>();
    p->burst = 5;
    p->duration = 0.5f;
    p->lifetime = 0.3f;
    int stopped = 0;
    p->Stopped.Subscribe([&] { ++stopped; });
    EXPECT_TRUE(p->isStopped());

    p->Play();
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(p->particles().size(), 5u);
    engine.StepSeconds(0.4);
    EXPECT_TRUE(p->particles().empty());  // the burst has run out, emission still on
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(stopped, 0);
    // 0.6 s in all, past the duration of 0.5 s. The particles died at 0.3 s, so here the end of
    // emission is what raises Stopped.
    engine.StepSeconds(0.2);
    EXPECT_TRUE(p->isStopped());
    EXPECT_EQ(stopped, 1);
    engine.StepSeconds(1.0);
    EXPECT_EQ(stopped, 1);

    // Stop while particles live: they run out first, then Stopped.
    p->Play();
    p->Stop();
    EXPECT_TRUE(p->isStopped());
    EXPECT_TRUE(p->IsAlive());
    engine.StepFrames(1);
    EXPECT_EQ(stopped, 1);
    // Now the particles are the later of the two: 0.4 s outlasts their lifetime of 0.3 s, and the
    // second notice comes.
    engine.StepSeconds(0.4);
    EXPECT_FALSE(p->IsAlive());
    EXPECT_EQ(stopped, 2);

    // Scaled time: frozen at time scale 0.
    p->Play();
    Time::SetTimeScale(0);
    engine.StepSeconds(2.0);
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(p->particles().size(), 5u);
    Time::SetTimeScale(1);

    // Disabling (a despawn) clears without a notice.
    go->SetActive(false);
    EXPECT_TRUE(p->particles().empty());
    EXPECT_TRUE(p->isStopped());
    // Longer than both duration and lifetime, so a notice that was merely delayed would show up
    // here.
    engine.StepSeconds(1.0);
    EXPECT_EQ(stopped, 2);
}

TEST_F(WorldTest, LoopingEmitterKeepsEmitting) {
    auto* p = GameObject::Create("smoke")->AddComponent<ParticleEmitter>();
    p->loop = true;
    p->burst = 2;
    p->rate = 10;
    p->duration = 0.2f;
    p->lifetime = 0.3f;
    p->Play();
    // Ten lifetimes of 0.3 s, so a particle alive at the end can't date from Play(); it was
    // emitted in a later round.
    engine.StepSeconds(3.0);
    EXPECT_TRUE(p->isPlaying());
    EXPECT_FALSE(p->particles().empty());
}

// ---- animator ----

std::shared_ptr<SpriteAnimSet> CarSet(const std::string& colour) {
    auto set = std::make_shared<SpriteAnimSet>();
    set->name = colour;
    using Op = AnimCondition::Op;
    // Rows are tried from the top and the first whose conditions hold wins, so order is priority.
    // "idle" has no condition and matches whenever it is reached; it must stay last or the rows
    // below it could never show.
    set->states = {
        {"parked", {{"Phase2", Op::IsTrue}}, {colour + "_parked"}},
        {"side", {{"Horizontal", Op::Greater, 0.5f}}, {colour + "_side"}},
        {"up", {{"Vertical", Op::Greater, 0.5f}}, {colour + "_up"}},
        {"idle", {}, {colour + "_a", colour + "_b", colour + "_c"}, 10.0f, true},
    };
    return set;
}

TEST_F(WorldTest, AnimatorShowsTheFirstMatchingStateAFrameLater) {
    GameObject* go = GameObject::Create("car");
    auto* r = go->AddComponent<SpriteRenderer>();
    auto* anim = go->AddComponent<SpriteAnimator>();
    anim->SetController(CarSet("red"));
    anim->SetFloat("Vertical", 1);
    EXPECT_EQ(anim->shownSprite(), "");
    engine.StepFrames(1);
    EXPECT_EQ(anim->shownSprite(), "red_up");
    EXPECT_EQ(r->sprite(), "red_up");

    // Changed during a frame: seen from the next frame on.
    struct Changer : Component {
        SpriteAnimator* a;
        std::string seenAfter;
        explicit Changer(SpriteAnimator* x) : a(x) {}
        void Update() override {
            // One frame was stepped before this component was added, so frame 3 is the second of
            // the two stepped below.
            if (Time::frameCount() == 3) {
                a->SetFloat("Horizontal", 1);
                seenAfter = a->shownSprite();
            }
        }
    };
    auto* ch = go->AddComponent<Changer>(anim);
    engine.StepFrames(2);  // frames 2 and 3
    EXPECT_EQ(ch->seenAfter, "red_up");
    EXPECT_EQ(anim->shownSprite(), "red_up");
    engine.StepFrames(1);
    // Vertical is still 1, so "side" and "up" both match; "side" wins because its row is higher.
    EXPECT_EQ(anim->shownSprite(), "red_side");

    // Earlier rows win.
    anim->SetBool("Phase2", true);
    engine.StepFrames(1);
    EXPECT_EQ(anim->stateName(), "parked");

    // A swapped set shows the next frame; removing the set leaves the picture.
    anim->SetController(CarSet("blue"));
    EXPECT_EQ(anim->shownSprite(), "red_parked");
    engine.StepFrames(1);
    // "parked" needs Phase2, which was set under the red set: parameters live in the animator and
    // survive a change of set.
    EXPECT_EQ(anim->shownSprite(), "blue_parked");
    anim->SetController(nullptr);
    engine.StepFrames(1);
    EXPECT_EQ(r->sprite(), "blue_parked");
}

// With no parameter set, only "idle" matches. Its three pictures last 0.1 s each, two steps of
// 0.05 s, so a full round takes 0.3 s. The 20 steps at time scale 0 must add nothing to that
// count.
TEST_F(WorldTest, AnimatorFramesRunOnScaledTime) {
    auto* anim = GameObject::Create("guest")->AddComponent<SpriteAnimator>();
    anim->SetController(CarSet("g"));
    engine.StepFrames(1, 0.05);  // state entered: first frame
    EXPECT_EQ(anim->shownSprite(), "g_a");
    engine.StepFrames(2, 0.05);  // 0.1 s in at 10 fps
    EXPECT_EQ(anim->shownSprite(), "g_b");
    Time::SetTimeScale(0);
    engine.StepFrames(20, 0.05);
    EXPECT_EQ(anim->shownSprite(), "g_b");
    Time::SetTimeScale(1);
    engine.StepFrames(4, 0.05);  // 0.3 s: wraps to the first frame
    EXPECT_EQ(anim->shownSprite(), "g_a");
}

}  // namespace
