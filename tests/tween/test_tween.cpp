// Timeline, clocks, loops and the life of tweens: kill, rewind, links, callbacks.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Tween.h"

using namespace engine;

namespace {

// Drives tweens through an engine on a fake clock, in frames of fixed length, and checks the
// values they write and the callbacks they run. A test makes its objects and tweens, steps the
// engine by a whole number of frames or by seconds, then reads the state back. Tweens are found
// again either by the handle returned at creation or by the address of their target, which is how
// the kill and rewind tests reach several at once. Callbacks mostly count or append to a log, so
// both the number of calls and their order can be compared.
constexpr double kDt = 1.0 / 32;  // exact in binary, so frame counts are exact

// GoogleTest builds a new fixture for each test, so the engine and its clock start afresh. Run
// turns seconds into frames of kDt: 0.5 s is 16 frames.
class TweenTest : public ::testing::Test {
protected:
    Engine engine{std::make_unique<FakeClock>()};
    void Run(double seconds) { engine.StepSeconds(seconds, kDt); }
    static GameObject* Make(const char* name, Vec3 pos = {}) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(pos);
        return go;
    }
};

// For values part-way through a tween, where float rounding is expected. End values are compared
// with == instead, since a finished tween must land exactly on its target.
void ExpectVec(Vec3 a, Vec3 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// ---- end points ----

struct EndCase {
    const char* name;
    // Returns the tween without ease or completion callback; the test loop adds both, so they are
    // the same for all cases.
    std::function<Tween(GameObject*)> make;
    std::function<Vec3(GameObject*)> read;
    Vec3 start, mid, end;
};

// Every case is built to last one second, so one frame schedule fits them all. The speed cases get
// there by distance over speed: 4 units at 4/s, and (3, 4, 0), which is 5 units long, at 5/s. The
// objects have no parent, so world and local positions agree.
TEST_F(TweenTest, TransformTweensReachTheirEndsByDurationAndBySpeed) {
    const std::vector<EndCase> cases = {
        {"world move", [](GameObject* g) { return Tweens::Move(g->transform(), {4, 2, 2}, 1); },
         [](GameObject* g) { return g->transform().position(); }, {0, 2, 2}, {2, 2, 2}, {4, 2, 2}},
        {"world move by speed (4 units at 4/s)",
         [](GameObject* g) { return Tweens::Move(g->transform(), {4, 2, 2}, 4).SetSpeedBased(); },
         [](GameObject* g) { return g->transform().position(); }, {0, 2, 2}, {2, 2, 2}, {4, 2, 2}},
        {"local move",
         [](GameObject* g) { return Tweens::LocalMove(g->transform(), {0, 6, 1}, 1); },
         [](GameObject* g) { return g->transform().localPosition(); }, {0, 2, 2}, {0, 4, 1.5f}, {0, 6, 1}},
        {"local move by speed (5 units at 5/s)",
         [](GameObject* g) { return Tweens::LocalMove(g->transform(), {3, 6, 2}, 5).SetSpeedBased(); },
         [](GameObject* g) { return g->transform().localPosition(); }, {0, 2, 2}, {1.5f, 4, 2}, {3, 6, 2}},
        {"local y only keeps x and depth",
         [](GameObject* g) { return Tweens::LocalMoveY(g->transform(), 10, 1); },
         [](GameObject* g) { return g->transform().localPosition(); }, {0, 2, 2}, {0, 6, 2}, {0, 10, 2}},
        {"scale from zero to a mirrored size",
         [](GameObject* g) {
             // Set before the tween is made, since Make only places the object and the tween must
             // start from zero scale.
             g->transform().SetLocalScale({0, 0, 0});
             return Tweens::Scale(g->transform(), {-1, 1, 1}, 1);
         },
         [](GameObject* g) { return g->transform().localScale(); }, {0, 0, 0}, {-0.5f, 0.5f, 0.5f}, {-1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* g = Make(c.name, {0, 2, 2});
        bool done = false;
        c.make(g).SetEase(Ease::Linear).OnComplete([&] { done = true; });
        engine.StepFrames(1, kDt);  // made before this frame: the first step already counts
        // Together with the frame above this makes 16 frames, half of the 32 the tween lasts. The
        // next 15 stop one frame short of the end, which pins completion to frame 32 exactly.
        engine.StepFrames(15, kDt);
        ExpectVec(c.read(g), c.mid);
        engine.StepFrames(15, kDt);
        EXPECT_FALSE(done);
        engine.StepFrames(1, kDt);
        EXPECT_TRUE(done);
        EXPECT_EQ(c.read(g), c.end);  // exactly, not a + (b - a) * 1
        GameObject::Destroy(g);
        // Destruction happens at the end of a frame, so one more is stepped to clear this object
        // before the next case.
        engine.StepFrames(1, kDt);
    }
}

TEST_F(TweenTest, GetterSetterTweensCoverColourAlphaAnchorAndNumbers) {
    struct Widget : Component {
        Color color{0.2f, 0.4f, 0.6f, 1};
        Vec2 anchored{10, 20};
    };
    Widget* w = Make("ui")->AddComponent<Widget>();
    float volume = 0;
    int coins = 0;
    int updates = 0;
    auto getC = [w] { return w->color; };
    auto setC = [w](Color c) { w->color = c; };
    Tweens::ColorTo(w, getC, setC, Color{1, 0.6f, 0.6f, 1}, 1).SetEase(Ease::Linear);
    // Lasts half as long as its neighbours, so it is already finished at the first checkpoint and
    // must hold 0.9 from there on.
    Tweens::To<float>([&] { return volume; }, [&](float v) { volume = v; }, 0.9f, 0.5f).SetEase(Ease::Linear);
    Tweens::To([&] { return coins; }, [&](int v) { coins = v; }, 7, 1).SetEase(Ease::Linear).OnUpdate([&] { ++updates; });
    Tweens::AnchorPosX(w, [w] { return w->anchored; }, [w](Vec2 v) { w->anchored = v; }, 50, 1).SetEase(Ease::Linear);

    Run(0.5);
    // Half way from 0.2 to 1. Blue starts and ends at 0.6, so it must not drift.
    EXPECT_NEAR(w->color.r, 0.6f, 1e-5);
    EXPECT_NEAR(w->color.b, 0.6f, 1e-5);
    EXPECT_FLOAT_EQ(volume, 0.9f);
    EXPECT_EQ(coins, 4);  // 3.5 rounds to the even 4
    EXPECT_FLOAT_EQ(w->anchored.x, 30);
    EXPECT_FLOAT_EQ(w->anchored.y, 20);

    Run(0.5);
    EXPECT_EQ(w->color, (Color{1, 0.6f, 0.6f, 1}));
    EXPECT_EQ(coins, 7);
    // One update per frame over 32 frames; the completing frame counts as one too.
    EXPECT_EQ(updates, 32);
    EXPECT_EQ(w->anchored, (Vec2{50, 20}));

    // Alpha alone: red, green and blue are left to whoever else writes them.
    Tweens::Fade(w, getC, setC, 0, 0.25f).SetEase(Ease::Linear);
    Run(0.125);
    EXPECT_NEAR(w->color.a, 0.5f, 1e-5);
    // Written between two steps of the fade. The setter takes a whole colour, so the fade has to
    // read the current one and change only alpha; a colour remembered from the start would put 0.6
    // back into green.
    w->color.g = 0.1f;
    Run(0.25);
    EXPECT_EQ(w->color, (Color{1, 0.1f, 0.6f, 0}));
}

// ---- clocks and frames ----

TEST_F(TweenTest, ScaledTweensFreezeAtTimeScaleZeroUnscaledOnesRun) {
    GameObject* a = Make("scaled");
    GameObject* b = Make("unscaled");
    int scaledUpdates = 0;
    bool delayed = false;
    Tweens::Move(a->transform(), {1, 0, 0}, 1).SetEase(Ease::Linear).OnUpdate([&] { ++scaledUpdates; });
    Tweens::Move(b->transform(), {1, 0, 0}, 1).SetEase(Ease::Linear).SetUpdate(true);
    // The last argument makes the call run on unscaled time, so it still fires while the time
    // scale is 0.
    Tweens::DelayedCall(0.5f, [&] { delayed = true; }, true);
    Time::SetTimeScale(0);
    Run(1);
    EXPECT_EQ(a->transform().position(), Vec3{});
    EXPECT_EQ(scaledUpdates, 0);
    EXPECT_EQ(b->transform().position(), (Vec3{1, 0, 0}));
    EXPECT_TRUE(delayed);
    Time::SetTimeScale(1);
    Run(0.5);
    // Only the 16 frames after the time scale returned to 1 count; the frozen second is not caught
    // up.
    EXPECT_NEAR(a->transform().position().x, 0.5f, 1e-5);
}

// The component makes its tween inside Update, and the made flag keeps later frames from adding
// more. After the creating frame, 4 frames of 8 give 0.5; had that frame counted as a step, the
// value would be 0.625.
TEST_F(TweenTest, TweenMadeDuringAFrameStartsCountingOnTheNext) {
    struct Starter : Component {
        float value = 0;
        void Update() override {
            if (made) return;
            made = true;
            Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, 1, 0.25f)
                .SetEase(Ease::Linear);
        }
        bool made = false;
    };
    auto* s = Make("starter")->AddComponent<Starter>();
    engine.StepFrames(1, kDt);  // made in this frame's Update: no step yet
    EXPECT_EQ(s->value, 0);
    engine.StepFrames(4, kDt);
    EXPECT_FLOAT_EQ(s->value, 0.5f);
    engine.StepFrames(4, kDt);
    EXPECT_FLOAT_EQ(s->value, 1);
}

TEST_F(TweenTest, DelayedTweenReadsItsStartWhenItStarts) {
    // A toast: fade in, and a fade out started at the same moment with a delay.
    float alpha = 0;
    auto get = [&] { return Color(1, 1, 1, alpha); };
    auto set = [&](Color c) { alpha = c.a; };
    // Only its address matters: it is the key under which both fades are found.
    int target = 0;
    Tweens::Fade(&target, get, set, 1, 0.4f).SetEase(Ease::Linear).SetUpdate(true);
    // The start value must be read when the delay ends. Read at creation it would be 0, and the
    // fade-out would have nothing to do. At 1.3125 s it has run 0.1125 s of 0.25 s, hence 0.55.
    Tweens::Fade(&target, get, set, 0, 0.25f).SetEase(Ease::Linear).SetUpdate(true).SetDelay(1.2f);
    Run(1.0);
    EXPECT_FLOAT_EQ(alpha, 1);
    Run(0.3125);  // 1.3125 s: 45% of the way down from 1, not from 0
    EXPECT_NEAR(alpha, 0.55f, 1e-4);
    // Passes 1.45 s, where delay and fade-out together end.
    Run(0.2);
    EXPECT_EQ(alpha, 0);
    EXPECT_FALSE(Tweens::IsTweening(&target));
}

// ---- loops ----

TEST_F(TweenTest, LoopsCountOneWayPlays) {
    struct LoopCase {
        int loops;
        LoopType type;
        float endX;       // where the last play leaves it
        int completeAt;   // frames of 1/32 s (a loop lasts 8)
    };
    const LoopCase cases[] = {
        {1, LoopType::Yoyo, 1, 8},
        {2, LoopType::Yoyo, 0, 16},     // there and back once
        {3, LoopType::Yoyo, 1, 24},
        {6, LoopType::Yoyo, 0, 48},     // "6 times back and forth": six half-cycles
        {2, LoopType::Restart, 1, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loops << (c.type == LoopType::Yoyo ? " yoyo" : " restart"));
        GameObject* g = Make("loop");
        int completed = 0;
        std::vector<float> turns;  // x at every half-cycle boundary
        Tweens::Move(g->transform(), {1, 0, 0}, 0.25f)
            .SetEase(Ease::InOutSine)
            .SetLoops(c.loops, c.type)
            .OnComplete([&] { ++completed; });
        for (int f = 1; f <= c.completeAt; ++f) {
            // Checked before each step, so a completion even one frame early fails.
            EXPECT_EQ(completed, 0);
            engine.StepFrames(1, kDt);
            if (f % 8 == 0) turns.push_back(g->transform().position().x);
        }
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(g->transform().position().x, c.endX);
        // Inside the run a restart boundary shows the new loop's start; a yoyo turns at the ends.
        for (size_t i = 0; i + 1 < turns.size(); ++i) {
            // A yoyo is at 1 after its first, third and fifth play, which are the even indices,
            // and back at 0 after the others.
            float expected = c.type == LoopType::Yoyo && i % 2 == 0 ? 1.0f : 0.0f;
            EXPECT_NEAR(turns[i], expected, 1e-5) << "turn " << i;
        }
        GameObject::Destroy(g);
        engine.StepFrames(1, kDt);
    }
}

TEST_F(TweenTest, EndlessYoyoBlinkStopsOnKillAndTurnsWhite) {
    struct Sprite : Component {
        Color color = Color::White();
    };
    Sprite* s = Make("bay")->AddComponent<Sprite>();
    Tweens::ColorTo(s, [s] { return s->color; }, [s](Color c) { s->color = c; }, Color(1, 0.6f, 0.6f, 1), 0.5f)
        .SetLoops(-1, LoopType::Yoyo)
        .SetEase(Ease::InOutSine)
        .OnKill([s] { s->color = Color::White(); });
    // Twenty finished plays bring the colour back to white, and the next is half way out.
    // InOutSine is 0.5 at its middle, so green is 1 - 0.4 * 0.5 = 0.8.
    Run(10.25);  // 20.5 loops in: half way to the tint
    EXPECT_TRUE(Tweens::IsTweening(s));
    EXPECT_NEAR(s->color.g, 0.8f, 1e-4);
    // The on-kill callback runs inside Kill, so the colour is white as soon as the call returns,
    // with no frame in between.
    EXPECT_EQ(Tweens::Kill(s), 1);
    EXPECT_EQ(s->color, Color::White());
    EXPECT_FALSE(Tweens::IsTweening(s));
}

// ---- kill, rewind, complete ----

TEST_F(TweenTest, KillByTargetRunsOnKillButNotCompletion) {
    GameObject* car = Make("car");
    std::vector<std::string> log;
    Tweens::Move(car->transform(), {2, 0, 0}, 1).SetEase(Ease::Linear)
        .OnComplete([&] { log.push_back("complete"); })
        .OnKill([&] { log.push_back("kill"); });
    Tweens::Scale(car->transform(), {2, 2, 2}, 1).SetDelay(5).OnKill([&] { log.push_back("kill delayed"); });
    Run(0.5);
    // Both tweens have the transform as their target. The count includes the one still waiting out
    // its delay, and its on-kill runs as well.
    EXPECT_EQ(Tweens::Kill(&car->transform()), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"kill", "kill delayed"}));
    EXPECT_NEAR(car->transform().position().x, 1, 1e-5);  // left where it was
    Run(1);
    EXPECT_NEAR(car->transform().position().x, 1, 1e-5);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(Tweens::Kill(&car->transform()), 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    GameObject* g = Make("button");
    g->transform().SetLocalScale({0, 0, 0});
    std::vector<std::string> log;
    // Not started yet (delay): its start is read on the spot, then it ends.
    Tweens::Scale(g->transform(), {1, 1, 1}, 0.3f).SetDelay(1).SetEase(Ease::OutBack)
        .OnComplete([&] { log.push_back("complete"); })
        .OnKill([&] { log.push_back("kill"); });
    Run(0.5);
    // Passing true completes before killing, so the completion callback runs first and on-kill
    // second. OutBack overshoots on its way, yet the scale must end exactly at one.
    EXPECT_EQ(Tweens::Kill(&g->transform(), true), 1);
    EXPECT_EQ(g->transform().localScale(), Vec3::One());
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenTest, RewindByTargetRestoresTheStartAndStops) {
    // Boarding pulses: a running one and a delayed one on the same scale.
    GameObject* car = Make("car");
    Transform& t = car->transform();
    t.SetLocalScale({-1, 1, 1});
    bool killed = false, completed = false;
    Tweens::Scale(t, {-1.15f, 1.15f, 1.15f}, 0.105f).SetLoops(2, LoopType::Yoyo).OnKill([&] { killed = true; });
    // Starts from the first pulse's mid value; rewinding must still end on the original size.
    Tweens::Scale(t, {-1.06f, 1.06f, 1.06f}, 0.105f).SetDelay(0.05f).SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { completed = true; });
    // By now the first pulse is on its way back and the second, past its 0.05 s delay, is running
    // too, so both have written the scale.
    Run(0.125);
    ASSERT_NE(t.localScale(), (Vec3{-1, 1, 1}));
    // The second pulse's recorded start is a mid-pulse value, so the order of restoring matters:
    // the first pulse's start has to be the one that remains.
    EXPECT_EQ(Tweens::Rewind(&t), 2);
    EXPECT_EQ(t.localScale(), (Vec3{-1, 1, 1}));
    // A rewound tween is stopped but still registered, so IsTweening is false here although the
    // Kill below still finds both.
    EXPECT_FALSE(Tweens::IsTweening(&t));
    Run(1);
    EXPECT_EQ(t.localScale(), (Vec3{-1, 1, 1}));
    EXPECT_FALSE(killed);
    EXPECT_FALSE(completed);
    // Rewound tweens stay until killed; a later Kill still runs on-kill.
    EXPECT_EQ(Tweens::Kill(&t), 2);
    EXPECT_TRUE(killed);
}

TEST_F(TweenTest, RewoundTweenCanPlayAgainFromItsStart) {
    GameObject* g = Make("g");
    Tween tw = Tweens::Move(g->transform(), {1, 0, 0}, 0.5f).SetEase(Ease::Linear);
    Run(0.25);
    tw.Rewind();
    EXPECT_FALSE(tw.IsPlaying());
    EXPECT_TRUE(tw.IsActive());
    tw.Play();
    Run(0.25);
    // Half way again after a further 0.25 s. Without the rewind the tween would have reached 1 by
    // now.
    EXPECT_NEAR(g->transform().position().x, 0.5f, 1e-5);
    Run(0.25);
    // Finishing also removes the tween, so its handle turns inactive without a Kill.
    EXPECT_FALSE(tw.IsActive());
}

// ---- links ----

TEST_F(TweenTest, DespawnedTreeKillsLinkedTweensOnce) {
    GameObject* parent = Make("lot");
    GameObject* car = GameObject::Create("car", parent);
    GameObject* other = Make("other");
    int kills = 0, completes = 0, updates = 0;
    // Starts false so that an on-kill that never runs fails the check as well.
    bool aliveAtKill = false;
    Tweens::Move(car->transform(), {5, 0, 0}, 1)
        .OnUpdate([&] { ++updates; })
        .OnComplete([&] { ++completes; })
        .OnKill([&] {
            ++kills;
            aliveAtKill = !car->IsDestroyed();
        });
    // Belongs to an object outside the cancelled tree, to show that cancelling reaches only the
    // parent and what is below it.
    Tween unrelated = Tweens::Move(other->transform(), {5, 0, 0}, 1);
    Run(0.25);
    int updatesBefore = updates;
    // The tween was made on the child, without naming a link; cancelling the parent must still
    // find it, and must do so before the car is destroyed, because on-kill may use the car.
    engine.CancelObject(parent);  // what the pool does on despawn
    EXPECT_EQ(kills, 1);
    EXPECT_TRUE(aliveAtKill);
    Vec3 at = car->transform().position();
    Run(1);
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(car->transform().position(), at);
    EXPECT_FALSE(unrelated.IsActive());  // it finished on its own
    EXPECT_EQ(other->transform().position(), (Vec3{5, 0, 0}));
}

TEST_F(TweenTest, DestroyedObjectOrComponentNeverCallsBack) {
    struct Label : Component {
        Color color = Color::White();
    };
    GameObject* g = Make("popup");
    Label* label = Make("label")->AddComponent<Label>();
    GameObject* labelObj = label->gameObject();
    int calls = 0;
    // Starts true, so the test also fails if on-kill is not called at all.
    bool destroyedAtKill = true;
    Tweens::Scale(g->transform(), {2, 2, 2}, 1).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; })
        .OnKill([&] { destroyedAtKill = g->IsDestroyed(); });
    // The label component goes, its object stays: the fade must stop writing into it.
    Tweens::Fade(label, [label] { return label->color; }, [label](Color c) { label->color = c; }, 0, 1)
        .OnUpdate([&] { ++calls; })
        .OnKill([&] { ++calls; });
    Run(0.25);
    calls = 0;
    GameObject::Destroy(g);
    GameObject::Destroy(label);
    engine.StepFrames(1, kDt);  // both go at the end of this frame
    // The label's on-kill and any last updates may have counted during the frame just stepped.
    // Clearing again leaves only calls made after the objects are gone, which must be none.
    calls = 0;
    Run(1.5);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(destroyedAtKill);
    EXPECT_FALSE(labelObj->IsDestroyed());
    EXPECT_EQ(Tweens::System().ActiveCount(), 0);
}

// ---- callbacks that change the set of tweens ----

TEST_F(TweenTest, CallbacksMayKillAndMakeTweens) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    std::vector<std::string> log;
    Tween other = Tweens::Move(b->transform(), {1, 0, 0}, 1).OnKill([&] { log.push_back("b killed"); });
    // Declared before it is assigned so that the callback can capture it by reference; the
    // callback first runs in a later frame, when the handle is filled in.
    Tween self;
    self = Tweens::Move(a->transform(), {1, 0, 0}, 1).OnUpdate([&] {
        if (a->transform().position().x < 0.1f) return;
        // Kills another tween while the system is in the middle of updating, so the set being
        // walked changes under it. The two lines below then remove the current tween and add a new
        // one.
        other.Kill();
        self.Kill();  // itself, mid-update
        Tweens::Move(a->transform(), {-1, 0, 0}, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
            log.push_back("new done");
            // The same target again, from its own completion: kills only itself, once.
            EXPECT_EQ(Tweens::Kill(&a->transform()), 1);
        }).OnKill([&] { log.push_back("new killed"); });
    }).OnKill([&] {
        log.push_back("a killed");
        // On-kill runs inside self.Kill(), before the replacement move is made, and the dying
        // tween is no longer counted, hence 0.
        EXPECT_EQ(Tweens::Kill(&a->transform()), 0);  // nothing else of a's yet
    });
    Run(0.5);
    Run(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"b killed", "a killed", "new done", "new killed"}));
    EXPECT_EQ(a->transform().position(), (Vec3{-1, 0, 0}));
    EXPECT_EQ(Tweens::System().ActiveCount(), 0);
}

// Each callback asks to complete and kill the tween it belongs to, so the calls nest: the update's
// Kill jumps to the end, which updates and completes again from within. The tween lasts 32 frames
// and only 3 are stepped, so its end can come only from those calls.
TEST_F(TweenTest, TweenCompletedByKillFromItsOwnCallbacksEndsOnce) {
    GameObject* g = Make("g");
    int updates = 0, completes = 0, kills = 0;
    Tweens::Move(g->transform(), {1, 0, 0}, 1)
        .OnUpdate([&] {
            ++updates;
            Tweens::Kill(&g->transform(), true);
        })
        .OnComplete([&] {
            ++completes;
            Tweens::Kill(&g->transform(), true);
        })
        .OnKill([&] { ++kills; });
    engine.StepFrames(3, kDt);
    EXPECT_EQ(updates, 2);  // its own step, then the jump to the end
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(g->transform().position(), (Vec3{1, 0, 0}));
}

TEST_F(TweenTest, DelayedCallIsAKillableTween) {
    int ran = 0;
    int key = 0;
    // A delayed call has no object of its own to be found by, so it is given an address as its
    // key.
    Tweens::DelayedCall(0.5f, [&] { ++ran; }).SetTarget(&key);
    Tween second = Tweens::DelayedCall(0.5f, [&] { ran += 10; });
    Run(0.25);
    EXPECT_TRUE(Tweens::IsTweening(&key));
    second.Kill();
    Run(0.5);
    // Would be 11 if the call killed through its handle had still run.
    EXPECT_EQ(ran, 1);
    Tweens::DelayedCall(0.5f, [&] { ran += 100; });
    // Only the newest call is left to count: the first has run and the second was killed.
    EXPECT_EQ(Tweens::KillAll(), 1);
    Run(1);
    EXPECT_EQ(ran, 1);
}

TEST_F(TweenTest, BadNumbersAreLoggedAndDefaulted) {
    LogCapture logs;
    GameObject* g = Make("g");
    bool done = false;
    // A duration below 0 is logged and the tween ends on the first frame, with completion still
    // called.
    Tweens::Move(g->transform(), {1, 0, 0}, -1).OnComplete([&] { done = true; });
    Tweens::LocalMoveY(g->transform(), 1, 0).SetSpeedBased().SetDelay(-2);
    engine.StepFrames(1, kDt);
    EXPECT_TRUE(done);
    EXPECT_TRUE(logs.Has("Tween: duration -1"));
    EXPECT_TRUE(logs.Has("Tween: delay -2"));
    EXPECT_TRUE(logs.Has("Tween: speed must be above 0"));
    // Both tweens end in the same frame, in the order they were made: the move writes (1, 0, 0),
    // then the local move changes y alone to 1. The other order would leave y at 0.
    EXPECT_EQ(g->transform().position(), (Vec3{1, 1, 0}));
}

}  // namespace
