/*
 * Starts particles on request, returns stopped ones to the object pool, and samples the frame rate
 * into a text.
 */
#include "game/UI/PlayEffect.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/Engine.h"
#include "platform/engine/Pool.h"
#include "platform/engine/ui/Effects.h"
#include "platform/engine/ui/Text.h"

namespace game {

void PlayEffect::Play() {
    if (effect) effect->Play();
}

void EffectDestroySelf::Start() {
    auto* particle = gameObject()->GetComponent<engine::ui::UIParticle>();
    if (!particle) return;
    engine::GameObject* go = gameObject();
    // The callback holds the object, not this component, and the subscription is tied to this
    // component as its owner.
    particle->onStopped.Subscribe([go] { engine::ObjectPool::Get().Despawn(go); }, this);
}

void FPSCounter::Awake() {
    if (!text) text = gameObject()->GetComponent<engine::ui::Text>();
}

void FPSCounter::Update() { Step(engine::Time::unscaledDeltaTime()); }

void FPSCounter::Step(float frameTime) {
    // A zero frame time has no rate; the sample waits for a real frame.
    if (elapsed > updateGap && frameTime > 0) {
        elapsed = 0;
        const int previous = updateCount;
        updateCount += 1;
        const float fps = 1.0f / frameTime;
        // A running mean over the samples: an average of 60 after one sample, then a reading of
        // 30, gives (30 + 60 * 1) / 2 = 45. Each sample is the rate of a single frame.
        avg = (fps + avg * previous) / updateCount;
        if (text) {
            char line[64];
            std::snprintf(line, sizeof line, "FPS: %d\nAVG: %.2f", static_cast<int>(std::nearbyint(fps)), avg);
            text->SetText(line);
        }
    }
    elapsed += frameTime;
}

}  // namespace game
