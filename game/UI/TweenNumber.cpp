/*
 * Runs a coroutine that rewrites a text once per frame from the elapsed time, then writes the
 * exact final value.
 */
#include "game/UI/TweenNumber.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/ui/Text.h"

namespace game {

int TweenNumber::ValueAt(int start, int final, float elapsed, float timeTween) {
    // A zero length has no fraction: the count is already over.
    const float t = timeTween > 0 ? std::clamp(elapsed / timeTween, 0.0f, 1.0f) : 1.0f;
    // From 0 to 5 at half time gives 2.5, shown as 2; from 10 down to 4 it gives 7.
    const double v = start + static_cast<double>(final - start) * t;
    return static_cast<int>(std::nearbyint(v));
}

void TweenNumber::TweenText(engine::ui::Text* text, int currentValue, int finalValue) {
    if (!text) return;
    // The count spans frames, so it holds the text weakly and stops if it goes away.
    StartCoroutine(Count(engine::WeakRef<engine::ui::Text>(text), currentValue, finalValue));
}

engine::Routine TweenNumber::Count(engine::WeakRef<engine::ui::Text> text, int start, int final) {
    float elapsed = 0;
    while (elapsed <= timeTween) {
        engine::ui::Text* t = text.get();
        if (!t) co_return;
        t->SetText(std::to_string(ValueAt(start, final, elapsed, timeTween)));
        co_await engine::NextFrame{};
        elapsed += engine::Time::unscaledDeltaTime();
    }
    // The last pass of the loop can fall short of the end.
    if (engine::ui::Text* t = text.get()) t->SetText(std::to_string(final));
}

}  // namespace game
