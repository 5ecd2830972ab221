/*
 * Tests UI particles and skeleton animations by stepping the engine and counting the events they
 * raise. Time scale is set to 0 in both groups, so progress here comes from unscaled time. Checks
 * sit shortly before and after a clip's end, away from the exact boundary, and then run on to
 * catch repeated events.
 */
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/engine/ui/Effects.h"
#include "tests/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using uitest::UiFixture;

namespace {

class EffectTest : public UiFixture {
protected:
    GameObject* Host(const std::string& name) { return CreateUIObject(name, MakeCanvas("C")->gameObject()); }
};

TEST_F(EffectTest, ParticleReportsItsStopOnUnscaledTime) {
    auto* p = Host("Confetti")->AddComponent<UIParticle>();
    p->duration = 0.5f;
    int stopped = 0;
    p->onStopped.Subscribe([&] { ++stopped; });
    engine.StepFrames(1);
    p->Play();
    Time::SetTimeScale(0);  // a paused level does not hold it
    engine.StepSeconds(0.4, 0.1);
    EXPECT_TRUE(p->isPlaying());
    uitest::FakeDrawTarget t;
    ui.Draw(t);
    EXPECT_EQ(t.triangleCalls, 1);
    engine.StepSeconds(0.2, 0.1);
    EXPECT_TRUE(p->isStopped());
    EXPECT_EQ(stopped, 1);
    engine.StepSeconds(1.0, 0.1);
    EXPECT_EQ(stopped, 1);
    // Draw adds to the counters, so the earlier frame's vertices have to be cleared before
    // checking that a stopped effect draws none.
    t.Reset();
    ui.Draw(t);
    EXPECT_EQ(t.vertexCount, 0u);
}

// Supplies a banner with two skins and two clips, 1.5 s and 0.5 s long, and freezes scaled time
// after the first frame.
class SkeletonTest : public EffectTest {
protected:
    SkeletonGraphic* anim = nullptr;
    void SetUp() override {
        anim = Host("Banner")->AddComponent<SkeletonGraphic>();
        anim->SetData({{"hard", "superhard"}, {{"animation", 1.5f}, {"idle", 0.5f}}, "banner"});
        engine.StepFrames(1);
        Time::SetTimeScale(0);
    }
};

TEST_F(SkeletonTest, OneShotClipCompletesOnceAfterItsLength) {
    EXPECT_FLOAT_EQ(anim->AnimationDuration("animation"), 1.5f);
    int done = 0, global = 0;
    auto entry = anim->SetAnimation(0, "animation", false);
    entry->Complete.Subscribe([&](TrackEntry&) { ++done; });
    // Adds 1 just for the expected clip name, so the component-wide event must also pass the right
    // entry.
    anim->Complete.Subscribe([&](TrackEntry& e) { global += e.animationName() == "animation"; });
    engine.StepSeconds(1.4, 0.1);
    EXPECT_EQ(done, 0);
    engine.StepSeconds(0.2, 0.1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(global, 1);
    engine.StepSeconds(2, 0.1);
    EXPECT_EQ(done, 1);
}

TEST_F(SkeletonTest, LoopingClipCompletesEveryCycleUntilCleared) {
    int cycles = 0;
    anim->SetAnimation(0, "idle", true)->Complete.Subscribe([&](TrackEntry&) { ++cycles; });
    engine.StepSeconds(1.6, 0.1);
    // Cycles of 0.5 s end at 0.5, 1.0 and 1.5 s, so 1.6 s holds three.
    EXPECT_EQ(cycles, 3);
    anim->ClearTracks();
    EXPECT_EQ(anim->GetCurrent(0), nullptr);
    engine.StepSeconds(1, 0.1);
    EXPECT_EQ(cycles, 3);
}

TEST_F(SkeletonTest, BadNamesLogAndDoNotStallTheFlow) {
    LogCapture cap;
    int done = 0;
    // Subscribing directly on the result relies on an entry being returned for an unknown name
    // too, so code that waits for Complete still goes on.
    anim->SetAnimation(0, "missing", true)->Complete.Subscribe([&](TrackEntry&) { ++done; });
    EXPECT_TRUE(cap.Has("Animation not found: missing"));
    engine.StepFrames(1);
    EXPECT_EQ(done, 1);  // an empty clip: it ends at once, looping or not
    EXPECT_EQ(anim->AnimationDuration("missing"), 0);
    EXPECT_FALSE(anim->SetSkin("gold"));
    EXPECT_TRUE(cap.Has("Skin not found: gold"));
}

TEST_F(SkeletonTest, InitializeResetsTracksAndAppliesTheInitialSkin) {
    anim->SetSkin("hard");
    anim->SetAnimation(0, "animation", false);
    anim->initialSkinName = "superhard";
    anim->Initialize(true);
    // The skin was "hard" before, so this shows that Initialize applies the initial skin over the
    // current one.
    EXPECT_EQ(anim->skin(), "superhard");
    EXPECT_EQ(anim->GetCurrent(0), nullptr);
    anim->SetAlpha(0);
    EXPECT_EQ(anim->color().r, 1);  // alpha alone
}

}  // namespace
