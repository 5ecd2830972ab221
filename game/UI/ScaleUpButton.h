#pragma once
// A pop-in: each time the object is enabled it scales from startScale to endScale
// on unscaled time; a killed pop-in lands on endScale.
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Tween.h"

namespace game {

class ScaleUpButton : public engine::Component {
public:
    float duration = 0.3f;
    float delay = 0;
    engine::Ease ease = engine::Ease::OutBack;
    engine::Vec3 startScale{0, 0, 0};
    engine::Vec3 endScale{1, 1, 1};

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
