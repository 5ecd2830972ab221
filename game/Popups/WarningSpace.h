#pragma once
// The banner that tells the player only one free bay is left: it fades in while sliding
// up, holds a moment and fades out. Shown once at a time.
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
}  // namespace engine::ui

namespace game {

class WarningSpace : public engine::Component {
public:
    engine::ui::CanvasGroup* canvasGroup = nullptr;
    engine::ui::RectTransform* container = nullptr;
    engine::Vec2 initPos{0, 190};
    float duration = 0.35f;
    bool isShowing = false;

    void Show();
};

}  // namespace game
