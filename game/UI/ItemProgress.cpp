/*
 * Shows progress on a slider and a percent label, either at once or by tween. The slider holds the
 * maximum that the label is computed from, so SetMaxValue has to come before the value is set.
 */
#include "game/UI/ItemProgress.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Tween.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSprites.h"

namespace game {

// Adding max - 1 before the division rounds up: 1 of 3 gives (100 + 2) / 3 = 34. The product is
// taken in long long, so large int values do not overflow.
long long ItemProgress::Percent(double value, int max) {
    if (max <= 0 || value <= 0) return 0;
    // Whole values in integers, so float error never adds a percent.
    if (value == std::floor(value)) {
        const long long v = static_cast<long long>(value);
        return (v * 100 + max - 1) / max;
    }
    return static_cast<long long>(std::ceil(value * 100.0 / max));
}

void ItemProgress::SetIconImage(const std::string& sprite) {
    if (item) item->SetSprite(sprite);
}

void ItemProgress::SetMaxValue(int max) {
    if (slider) slider->SetMaxValue(static_cast<float>(max));
}

void ItemProgress::UpdateSlider(int value) {
    const int v = std::max(value, 0);
    if (slider) slider->SetValue(static_cast<float>(v));
    // Without a slider the maximum is 0, so the label reads 0%.
    const int max = slider ? static_cast<int>(slider->maxValue()) : 0;
    if (progressText) progressText->SetText(PercentText(v, max));
}

void ItemProgress::TweenSlider(int finalValue) {
    const int target = std::max(finalValue, 0);
    if (!slider) {
        UpdateSlider(target);
        return;
    }
    engine::ui::Slider* s = slider;
    // Two tweens run side by side over the same time: this one moves the bar, the next one the
    // label.
    engine::Tweens::To<float>([s] { return s->value(); }, [s](float v) { s->SetValue(v); },
                              static_cast<float>(target), kTweenTime)
        .SetTarget(this)
        .SetLink(this);
    const float from = s->value();
    // The label counts in its own float, shared by the getter and setter, so its progress does not
    // depend on what the slider does with a value beyond its range.
    auto running = std::make_shared<float>(from);
    engine::Tweens::To<float>([running] { return *running; },
                              [this, running](float v) {
                                  *running = v;
                                  if (progressText) progressText->SetText(PercentText(v, static_cast<int>(slider->maxValue())));
                              },
                              static_cast<float>(target), kTweenTime)
        .SetTarget(this)
        .SetLink(this)
        .OnComplete([this, target] { UpdateSlider(target); });
}

ItemProgress* ItemProgress::Build(engine::GameObject* parent) {
    using namespace engine::ui;
    const Palette& pal = UiTheme::palette();
    engine::GameObject* go = CreateUIObject("ItemProgress", parent);
    Image* bg = CreateImage("Bg", go, "bar_bg", pal.panelShade);
    bg->rectTransform()->Stretch();
    bg->SetRaycastTarget(false);
    engine::GameObject* area = CreateUIObject("FillArea", go);
    GetRect(area)->Stretch();
    Image* fill = CreateImage("Fill", area, "bar_fill", pal.primary);
    fill->rectTransform()->Stretch();
    fill->SetRaycastTarget(false);
    Slider* slider = go->AddComponent<Slider>();
    slider->fillRect = fill->rectTransform();
    // Fractions are needed for the bar to glide during TweenSlider instead of jumping by whole
    // units.
    slider->SetWholeNumbers(false);
    Image* icon = CreateImage("Item", go, "");
    // Centred on the bar's left edge, so half of the icon sticks out.
    Place(icon->rectTransform(), {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {110, 140});
    icon->SetRaycastTarget(false);
    Text* label = CreateText("ProgressText", go, "0%", UiTheme::type().body, pal.textLight);  // over the dark bar
    label->rectTransform()->Stretch();
    label->SetRaycastTarget(false);
    auto* p = go->AddComponent<ItemProgress>();
    p->slider = slider;
    p->item = icon;
    p->progressText = label;
    // Called once the fill is assigned, so the bar matches its value from the start.
    slider->UpdateVisuals();
    return p;
}

}  // namespace game
