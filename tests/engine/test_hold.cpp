/*
 * Drives an engine on a fake clock through a short run, a long hold and a release. The values
 * reached at the end of the run are the yardstick for the rest: under the hold they must not
 * change, and after it they may grow only by what one frame adds. Callbacks, a tween, coroutines
 * and component updates run side by side, because a hold has to stop them together.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Tween.h"

using namespace engine;

namespace {

struct Ticker : Component {
    int updates = 0, fixed = 0, late = 0, started = 0;
    void Start() override { ++started; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++late; }
    void FixedUpdate() override { ++fixed; }
};

Routine CountFrames(int* n) {
    for (;;) {
        ++*n;
        co_await NextFrame{};
    }
}

Routine RealWait(bool* done) {
    co_await WaitForSecondsRealtime(1.0);
    *done = true;
}

class HoldTest : public ::testing::Test {
protected:
    Engine engine{std::make_unique<FakeClock>()};
};

// Under a hold nothing of the game moves, whichever clock it follows; real time and the
// main-thread queue go on; after the release everything resumes where it stood.
TEST_F(HoldTest, GameStandsStillWhileRealTimeRuns) {
    GameObject* go = GameObject::Create("G");
    auto* t = go->AddComponent<Ticker>();
    int frames = 0;
    bool realDone = false;
    t->StartCoroutine(CountFrames(&frames));
    t->StartCoroutine(RealWait(&realDone));
    int scaledCalls = 0, unscaledCalls = 0, tweenCalls = 0;
    engine.Delay(0.5, [&] { ++scaledCalls; });
    engine.Delay(0.5, [&] { ++unscaledCalls; }, true);
    Tweens::DelayedCall(0.5f, [&] { ++tweenCalls; }, true);
    Tween move = Tweens::Move(go->transform(), {10, 0, 0}, 1.0f).SetUpdate(true);
    engine.StepSeconds(0.2, 0.1);
    const int updates = t->updates, fixed = t->fixed, late = t->late, counted = frames;
    const float x = go->transform().position().x;
    const double scaled = Time::time(), unscaled = Time::unscaledTime(), real = Time::realtimeSinceStartup();
    // Without some movement before the hold, the later check that x is unchanged would prove
    // nothing.
    ASSERT_GT(x, 0.0f);

    engine.SetHeld(true);
    GameObject* late2 = GameObject::Create("Late");
    // Added during the hold, so its Start has to wait for the first frame after the release.
    auto* t2 = late2->AddComponent<Ticker>();
    int posted = 0;
    engine.Post([&] { ++posted; });
    engine.StepSeconds(3.0, 0.1);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(t->updates, updates);
    EXPECT_EQ(t->late, late);
    EXPECT_EQ(t->fixed, fixed);
    EXPECT_EQ(t2->started, 0);
    EXPECT_EQ(frames, counted);
    // More than the one second waited for has passed in real time, but the coroutine is not
    // resumed under a hold.
    EXPECT_FALSE(realDone);
    EXPECT_EQ(scaledCalls + unscaledCalls + tweenCalls, 0);
    EXPECT_FLOAT_EQ(go->transform().position().x, x);
    EXPECT_DOUBLE_EQ(Time::time(), scaled);
    EXPECT_DOUBLE_EQ(Time::unscaledTime(), unscaled);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.0f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), real + 3.0, 1e-6);

    engine.SetHeld(false);
    engine.StepFrames(1, 0.1);
    // One frame adds one update; the 30 held steps are not caught up.
    EXPECT_EQ(t->updates, updates + 1);
    EXPECT_EQ(t2->started, 1);
    EXPECT_EQ(frames, counted + 1);
    EXPECT_TRUE(realDone);  // a real-time wait was already due at the release
    EXPECT_NEAR(Time::unscaledTime(), unscaled + 0.1, 1e-6);
    // The tween goes on from where it stood: 0.3 of its second (out-quad easing).
    EXPECT_NEAR(go->transform().position().x, 10.0f * (1.0f - 0.7f * 0.7f), 0.05f);
    // 0.2 seconds before the hold and 0.1 after it make 0.3, short of the 0.5 delay. The next 0.3
    // brings the total to 0.6 and each call fires once.
    EXPECT_EQ(scaledCalls + unscaledCalls + tweenCalls, 0);
    engine.StepSeconds(0.3, 0.1);
    EXPECT_EQ(scaledCalls, 1);
    EXPECT_EQ(unscaledCalls, 1);
    EXPECT_EQ(tweenCalls, 1);
    (void)move;
}

}  // namespace
