#pragma once
// A progress bar with the icon of what is being earned and a whole-percent label.
#include <string>

#include "platform/engine/Object.h"

namespace engine::ui {
class Slider;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class ItemProgress : public engine::Component {
public:
    static constexpr float kTweenTime = 0.4f;

    engine::ui::Slider* slider = nullptr;
    engine::ui::Image* item = nullptr;
    engine::ui::Text* progressText = nullptr;

    void SetIconImage(const std::string& sprite);
    void SetMaxValue(int max);
    // Negative values count as 0; the label rounds the percentage up, and may pass 100.
    void UpdateSlider(int value);
    // Both the bar and the label move to the value over 0.4 s (the tween layer's defaults).
    void TweenSlider(int finalValue);

    // ceil(value / max x 100) in whole numbers: 3 of 10 is 30, never 31; a maximum of 0
    // or less gives 0.
    static long long Percent(double value, int max);
    static std::string PercentText(double value, int max) { return std::to_string(Percent(value, max)) + "%"; }

    // Builds a bar (background, fill, icon at its left, label) under parent.
    static ItemProgress* Build(engine::GameObject* parent);
};

}  // namespace game
