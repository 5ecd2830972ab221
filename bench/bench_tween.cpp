// Cost of one engine frame while 50 objects each run a tween.
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Tween.h"

using namespace engine;

namespace {

void Populate(int count, bool withTweens) {
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("car" + std::to_string(i));
        go->transform().SetPosition({float(i), float(i % 7), float(i % 7)});
        // Endless, so the set never shrinks while measuring.
        if (withTweens)
            Tweens::Move(go->transform(), {float(i) + 2, float(i % 7) + 1, float(i % 7)}, 0.5f)
                .SetLoops(-1, LoopType::Yoyo)
                .SetEase(Ease::InOutSine);
    }
}

void BM_FrameWith50Tweens(benchmark::State& state) {
    Debug::SetQuiet(true);
    Engine e{std::make_unique<FakeClock>()};
    Populate(50, true);
    e.StepFrames(2);
    for (auto _ : state) e.StepFrames(1);
    state.counters["tweens"] = Tweens::System().ActiveCount();
}
BENCHMARK(BM_FrameWith50Tweens);

// The same scene without tweens, to tell the tween share of the frame.
void BM_FrameWith50ObjectsNoTweens(benchmark::State& state) {
    Debug::SetQuiet(true);
    Engine e{std::make_unique<FakeClock>()};
    Populate(50, false);
    e.StepFrames(2);
    for (auto _ : state) e.StepFrames(1);
}
BENCHMARK(BM_FrameWith50ObjectsNoTweens);

}  // namespace
