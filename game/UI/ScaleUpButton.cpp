/*
 * Starts the scale tween on enable and kills it on disable; the kill callback then sets the end
 * scale, so no half-grown size remains.
 */
#include "game/UI/ScaleUpButton.h"

namespace game {

void ScaleUpButton::OnEnable() {
    engine::Transform* t = &transform();
    t->SetLocalScale(startScale);
    const engine::Vec3 end = endScale;
    engine::Tweens::Scale(*t, end, duration)
        .SetDelay(delay)
        .SetEase(ease)
        .SetUpdate(true)
        .OnKill([t, end] { t->SetLocalScale(end); });
}

void ScaleUpButton::OnDisable() { engine::Tweens::Kill(&transform()); }

}  // namespace game
