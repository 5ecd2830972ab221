#pragma once
// Fitting to the window's shape: a skeletal animation across the full width, the
// canvas scaler's match, and a camera wide enough for the board on narrow screens.
#include "platform/engine/Object.h"

namespace engine {
class Camera;
}
namespace engine::ui {
class CanvasScaler;
class SkeletonGraphic;
}  // namespace engine::ui

namespace game {

class AnimWidthFitter : public engine::Component {
public:
    engine::ui::SkeletonGraphic* skeleton = nullptr;
    void Start() override;
    // The uniform scale that makes a graphic of graphicWidth span the screen; 0 when
    // nothing can be fitted (no width, no scale factor).
    static float FitScale(float screenWidthPx, float canvasScaleFactor, float graphicWidth);
};

class SetCanvasScaler : public engine::Component {
public:
    engine::ui::CanvasScaler* canvasScaler = nullptr;
    void Awake() override;
    void Start() override;
    // 1 (match height) at an aspect of 0.6 or wider, else 0 (match width).
    static float MatchFor(float width, float height);
};

class MatchWidthCamera : public engine::Component {
public:
    static constexpr float DEFAULT_RATIO = 0.5625f;
    // Our board's camera size (assets/Board/Board.json).
    static constexpr float DEFAULT_CAMSIZE = 10.0f;
    engine::Camera* cam = nullptr;
    void Start() override;
    // The camera size for a window of this aspect, or current when it is wide enough.
    static float SizeFor(float width, float height, float current);
};

}  // namespace game
