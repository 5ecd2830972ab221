#pragma once
// Counts a number text from one value to another over timeTween seconds of
// unscaled time. A new count does not stop one already running on the text.
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine::ui {
class Text;
}

namespace game {

class TweenNumber : public engine::Component {
public:
    float timeTween = 0.5f;

    void TweenText(engine::ui::Text* text, int currentValue, int finalValue);

    // The value shown after `elapsed` seconds: half-way values round to even.
    static int ValueAt(int start, int final, float elapsed, float timeTween);

private:
    engine::Routine Count(engine::WeakRef<engine::ui::Text> text, int start, int final);
};

}  // namespace game
