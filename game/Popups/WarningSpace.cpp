/*
 * Plays the banner as a chain of tweens in which the end of the slide starts the fade-out, whose
 * end hides the object and allows the next run.
 */
#include "game/Popups/WarningSpace.h"

#include "platform/engine/Tween.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"

namespace game {

// A screen element: its tweens run in unscaled time, so it plays over a paused level.
void WarningSpace::Show() {
    // A call during a run is dropped, neither queued nor restarted. With a part missing, isShowing
    // stays false.
    if (isShowing || !canvasGroup || !container) return;
    isShowing = true;
    gameObject()->SetActive(true);
    canvasGroup->SetAlpha(0);
    container->SetAnchoredPosition(initPos);

    engine::ui::CanvasGroup* group = canvasGroup;
    engine::ui::RectTransform* rt = container;
    auto getAlpha = [group] { return group->alpha(); };
    auto setAlpha = [group](float a) { group->SetAlpha(a); };
    engine::Tweens::To<float>(getAlpha, setAlpha, 1.0f, duration)
        .SetTarget(group)
        .SetLink(group->gameObject())
        .SetUpdate(true);
    // Slides from y 190 to 250 with the default initPos, alongside the fade-in. A run lasts 0.35 +
    // 0.3 + 0.35 = 1 s.
    engine::Tweens::AnchorPosY(
        rt, [rt] { return rt->anchoredPosition(); }, [rt](engine::Vec2 p) { rt->SetAnchoredPosition(p); },
        initPos.y + 60, duration)
        .SetUpdate(true)
        .OnComplete([this, getAlpha, setAlpha, group] {
            engine::Tweens::To<float>(getAlpha, setAlpha, 0.0f, duration)
                .SetTarget(group)
                .SetLink(group->gameObject())
                .SetDelay(0.3f)
                .SetUpdate(true)
                .OnComplete([this] {
                    isShowing = false;
                    gameObject()->SetActive(false);
                });
        });
}

}  // namespace game
