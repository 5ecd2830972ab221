#pragma once
// Small effect helpers: a particle trigger, a particle that returns itself to the
// pool once it stops, and the frame-rate text.
#include <string>

#include "platform/engine/Object.h"

namespace engine::ui {
class Text;
class UIParticle;
}  // namespace engine::ui

namespace game {

class PlayEffect : public engine::Component {
public:
    engine::ui::UIParticle* effect = nullptr;
    void Play();
};

class EffectDestroySelf : public engine::Component {
public:
    void Start() override;
};

class FPSCounter : public engine::Component {
public:
    engine::ui::Text* text = nullptr;
    float elapsed = 0, avg = 0;
    int updateCount = 0;
    float updateGap = 1.0f;

    void Awake() override;
    void Update() override;
    // One frame of the counter with its unscaled frame time.
    void Step(float frameTime);
};

}  // namespace game
