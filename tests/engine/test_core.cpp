/*
 * Pins down the engine's frame contract: when component hooks run, when destroyed objects are
 * really freed, how scaled and unscaled time drive waits, and in what order events and input
 * arrive. The fixture runs an Engine on a FakeClock, so time moves only through StepFrames and
 * StepSeconds and the exact counts are repeatable. Most results are gathered in plain vectors that
 * hooks, coroutines and callbacks write to through pointers or references, and these must
 * therefore outlive whatever writes to them.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"

using namespace engine;

namespace {

// Appends "tag:Hook" for each hook, so one vector shows the order across hooks. It does not own
// the vector.
struct Recorder : Component {
    std::vector<std::string>* log;
    std::string tag;
    Recorder(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
    void Awake() override { log->push_back(tag + ":Awake"); }
    void OnEnable() override { log->push_back(tag + ":OnEnable"); }
    void Start() override { log->push_back(tag + ":Start"); }
    void Update() override { log->push_back(tag + ":Update"); }
    void OnDisable() override { log->push_back(tag + ":OnDisable"); }
    void OnDestroy() override { log->push_back(tag + ":OnDestroy"); }
};

// Does nothing itself; coroutines need a component to be started on.
struct Host : Component {};

class EngineTest : public ::testing::Test {
protected:
    std::vector<std::string> log;  // outlives the engine: its teardown still runs hooks that write here
    Engine engine{std::make_unique<FakeClock>()};
};

TEST_F(EngineTest, HookOrderAndDeferredDestroy) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>(&log, "a");
    // Awake and OnEnable have already run inside AddComponent, before any frame. Start waits for
    // the first frame and comes right before the first Update, which gives entries 2 and 3.
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    engine.StepFrames(1);
    EXPECT_EQ(log.back(), "a:Update");
    EXPECT_EQ(log[2], "a:Start");
    log.clear();
    WeakRef<GameObject> ref(go);
    GameObject::Destroy(go);
    EXPECT_TRUE(ref);  // still there until the frame ends
    engine.StepFrames(1);
    EXPECT_FALSE(ref);
    // The object gets one more Update in the frame after the Destroy call; OnDisable and OnDestroy
    // follow at that frame's end.
    EXPECT_EQ(log, (std::vector<std::string>{"a:Update", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(EngineTest, DestroyingAParentAndItsChildInOneFrame) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent);
    WeakRef<GameObject> childRef(child);
    GameObject::Destroy(parent);  // queued before the child: freeing it frees the child too
    GameObject::Destroy(child);
    // The child's own queue entry is reached when the child is already gone, and must be skipped
    // rather than freed again.
    engine.StepFrames(1);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(engine.FindObject("P"), nullptr);
}

TEST_F(EngineTest, InactiveParentHoldsBackHooks) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", parent);
    child->AddComponent<Recorder>(&log, "c");
    // Even Awake waits while a parent is inactive, although the component has been added and two
    // frames have passed.
    engine.StepFrames(2);
    EXPECT_TRUE(log.empty());
    parent->SetActive(true);
    // Activation runs the held hooks within SetActive itself; Start still waits for the next
    // frame.
    EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    engine.StepFrames(1);
    EXPECT_EQ(log[2], "c:Start");
    parent->SetActive(false);
    EXPECT_EQ(log.back(), "c:OnDisable");
}

TEST_F(EngineTest, TransformMirrorRotateAndReparentKeepWorld) {
    GameObject* a = GameObject::Create("A");
    a->transform().SetLocalPosition({2, 3, 5});
    a->transform().SetLocalScale({-2, 1, 1});
    GameObject* b = GameObject::Create("B", a);
    b->transform().SetLocalPosition({1, 0, 1});
    Vec3 wp = b->transform().position();
    EXPECT_FLOAT_EQ(wp.x, 0.0f);  // mirrored: 2 + (-2 * 1)
    EXPECT_FLOAT_EQ(wp.y, 3.0f);
    EXPECT_FLOAT_EQ(wp.z, 6.0f);
    a->transform().SetLocalRotation(90);
    // The child's offset is scaled first, (1, 0) to (-2, 0), then turned by 90 degrees to (0, -2),
    // then added to (2, 3), which gives (2, 1).
    wp = b->transform().position();
    EXPECT_NEAR(wp.x, 2.0f, 1e-5);
    EXPECT_NEAR(wp.y, 1.0f, 1e-5);
    // The second argument asks for the world position to be kept, so the local position has to be
    // worked out anew from the parent's mirror and rotation.
    b->SetParent(nullptr, true);
    Vec3 after = b->transform().position();
    EXPECT_NEAR(after.x, wp.x, 1e-5);
    EXPECT_NEAR(after.y, wp.y, 1e-5);
    EXPECT_NEAR(after.z, wp.z, 1e-5);
    // Round trip of a point through world and back.
    Vec3 local = a->transform().InverseTransformPoint(a->transform().TransformPoint({0.5f, -1, 0}));
    EXPECT_NEAR(local.x, 0.5f, 1e-5);
    EXPECT_NEAR(local.y, -1.0f, 1e-5);
}

// X reads back as an angle within 90 degrees of zero, expressed in 0 to 360. -37 becomes 323; 120
// folds to 180 - 120 = 60; -117 folds to -63 and so reads 297.
TEST_F(EngineTest, EulerReadBackFoldsX) {
    GameObject* a = GameObject::Create("A");
    struct Case { float set, expect; } cases[] = {{-27 - 10, 323}, {-27 - 90, 297}, {30, 30}, {120, 60}};
    for (auto c : cases) {
        a->transform().SetLocalEuler({c.set, 70, 90});
        EXPECT_NEAR(a->transform().localEulerAngles().x, c.expect, 1e-3) << c.set;
    }
}

// Waits in scaled time but records unscaled time, so that its wake-up can be compared with
// WaitReal on one clock.
Routine WaitScaled(std::vector<double>* at, double s) {
    co_await WaitForSeconds(s);
    at->push_back(Time::unscaledTime());
}
Routine WaitReal(std::vector<double>* at, double s) {
    co_await WaitForSecondsRealtime(s);
    at->push_back(Time::unscaledTime());
}

TEST_F(EngineTest, TimeScaleFreezesScaledWaitsOnly) {
    GameObject* go = GameObject::Create("R");
    auto* host = go->AddComponent<Host>();
    std::vector<double> scaled, real;
    host->StartCoroutine(WaitScaled(&scaled, 0.5));
    host->StartCoroutine(WaitReal(&real, 0.5));
    Time::SetTimeScale(0);
    engine.StepSeconds(1.0, 0.1);
    EXPECT_TRUE(scaled.empty());
    ASSERT_EQ(real.size(), 1u);
    EXPECT_NEAR(real[0], 0.5, 1e-6);
    int fixedBefore = 0;
    (void)fixedBefore;
    Time::SetTimeScale(1);
    engine.StepSeconds(0.6, 0.1);
    ASSERT_EQ(scaled.size(), 1u);
    // The first second ran at scale 0 and counted for nothing, so the 0.5 s wait ends at 1.0 + 0.5
    // = 1.5 s unscaled.
    EXPECT_NEAR(scaled[0], 1.5, 1e-6);
}

struct FixedCounter : Component {
    int n = 0;
    void FixedUpdate() override { ++n; }
};

TEST_F(EngineTest, FixedStepsFollowScaledTime) {
    auto* fc = GameObject::Create("F")->AddComponent<FixedCounter>();
    engine.StepSeconds(1.0, 0.01);
    // 1 s at 50 steps means a fixed step of 0.02 s, so with 0.01 s frames a step falls due every
    // second frame.
    EXPECT_EQ(fc->n, 50);
    Time::SetTimeScale(0);
    engine.StepSeconds(1.0, 0.01);
    EXPECT_EQ(fc->n, 50);
}

// Counts before it waits, so the total is one for the start plus one for each frame survived.
Routine Forever(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await NextFrame{};
    }
}

TEST_F(EngineTest, RoutinesStopWithTheirObject) {
    GameObject* go = GameObject::Create("R");
    auto* host = go->AddComponent<Host>();
    int ticks = 0;
    auto h = host->StartCoroutine("loop", Forever(&ticks));
    EXPECT_EQ(ticks, 1);  // runs to the first wait inside the call
    engine.StepFrames(3);
    EXPECT_EQ(ticks, 4);
    go->SetActive(false);
    engine.StepFrames(3);
    EXPECT_EQ(ticks, 4);
    // Deactivating ends the routine for good instead of pausing it, and the handle sees that.
    EXPECT_TRUE(h.Empty());
    go->SetActive(true);
    host->StartCoroutine("loop", Forever(&ticks));
    host->StopCoroutine("loop");
    engine.StepFrames(2);
    // 4 from before plus the one tick that runs inside StartCoroutine. Stopping by name in the
    // same frame leaves no further ticks.
    EXPECT_EQ(ticks, 5);
}

TEST_F(EngineTest, DelayedCallsScaledUnscaledAndCancel) {
    std::vector<std::string> fired;
    engine.Delay(0.5, [&] { fired.push_back("scaled"); });
    engine.Delay(0.5, [&] { fired.push_back("unscaled"); }, true);
    auto h = engine.Delay(0.2, [&] { fired.push_back("cancelled"); }, true);
    GameObject* owner = GameObject::Create("O");
    // Tied to an owner that is destroyed below. The owner is gone at the end of the first 0.05 s
    // frame, well before the call falls due at 0.3 s.
    engine.Delay(0.3, [&] { fired.push_back("owned"); }, true, owner);
    h.Cancel();
    GameObject::Destroy(owner);
    Time::SetTimeScale(0);
    engine.StepSeconds(1.0, 0.05);
    EXPECT_EQ(fired, (std::vector<std::string>{"unscaled"}));
    Time::SetTimeScale(1);
    // The scaled call made no progress during the second at scale 0, so it needs its full 0.5 s
    // now.
    engine.StepSeconds(0.6, 0.05);
    EXPECT_EQ(fired, (std::vector<std::string>{"unscaled", "scaled"}));
}

TEST(Events, ObservableNotifiesOnlyOnChangeAndSurvivesUnsubscribeDuringRaise) {
    Observable<int> v(3);
    std::vector<int> heard;
    // Captured by reference because the id is known only after the first listener has been
    // subscribed.
    SubscriptionId second = 0;
    v.Subscribe([&](const int& x) {
        heard.push_back(x * 10 + v.Previous());
        v.Unsubscribe(second);  // removes a later listener mid-raise
    });
    second = v.Subscribe([&](const int& x) { heard.push_back(-x); });
    v.Set(3);
    EXPECT_TRUE(heard.empty());
    v.Set(5);
    // 5 * 10 + the previous value 3 = 53. There is no -5, because a listener removed during a
    // raise is skipped in that same raise.
    EXPECT_EQ(heard, (std::vector<int>{53}));
    v.Set(6);
    EXPECT_EQ(heard, (std::vector<int>{53, 65}));
}

TEST(Events, NestedRaiseAndSubscribeDuringRaise) {
    Event<int> e;
    std::vector<int> heard;
    e.Subscribe([&](int x) {
        heard.push_back(x);
        if (x < 3) e.Raise(x + 1);
        // Runs as the nested raises unwind, so the listener added during Raise(3) is already there
        // while Raise(2) and Raise(1) are still going on. Neither may call it, hence no 100.
        e.Subscribe([&](int) { heard.push_back(100); });
    });
    e.Raise(1);
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3}));
}

TEST_F(EngineTest, AsyncSceneLoadHoldsAtNinetyPercent) {
    bool built = false;
    engine.RegisterScene("Game", [&] {
        built = true;
        GameObject::Create("GameRoot");
    });
    GameObject* keep = GameObject::Create("Keep");
    GameObject::DontDestroyOnLoad(keep);
    GameObject::Create("Temp");
    auto op = engine.LoadSceneAsync("Game");
    op->allowSceneActivation = false;
    // Loading stops at 0.9 however many frames pass. The scene's builder runs only on activation,
    // and until then the old scene's objects stay.
    engine.StepFrames(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_FALSE(built);
    op->allowSceneActivation = true;
    engine.StepFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(built);
    EXPECT_EQ(engine.FindObject("Temp"), nullptr);
    EXPECT_NE(engine.FindObject("Keep"), nullptr);
    EXPECT_NE(engine.FindObject("GameRoot"), nullptr);
}

}  // namespace

namespace {
TEST(InputTest, InjectedClicksPressAndReleaseOnSuccessiveFramesEvenWhenQueuedTogether) {
    Input::Reset();
    Input::InjectClick({10, 20});
    Input::InjectClick({30, 40});  // a second click before the first one's release
    // A press and its release never share a frame. In the second frame the pointer is already at
    // the second click's x of 30 while the first click is being released; the second press then
    // takes the third frame.
    struct Frame { bool down, held, up; float x; } expect[] = {
        {true, true, false, 10}, {false, false, true, 30}, {true, true, false, 30}, {false, false, true, 30},
        {false, false, false, 30}};
    for (const auto& f : expect) {
        Input::BeginFrame();
        EXPECT_EQ(Input::GetMouseButtonDown(), f.down);
        EXPECT_EQ(Input::GetMouseButton(), f.held);
        EXPECT_EQ(Input::GetMouseButtonUp(), f.up);
        EXPECT_FLOAT_EQ(Input::mousePosition().x, f.x);
    }
}
}  // namespace
