/*
 * Three components read the screen size in Start and each adjust one target: a transform's scale,
 * a canvas scaler's match or a camera's size. The arithmetic sits in static functions that take
 * plain numbers and return a fallback for sizes that are not above zero. The fit is set once by
 * Start, and a later change of window size does not redo it.
 */
#include "game/UI/ScreenFit.h"

#include "game/Managers/CanvasManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Effects.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiSystem.h"

namespace game {

float AnimWidthFitter::FitScale(float screenWidthPx, float canvasScaleFactor, float graphicWidth) {
    // Negated tests refuse NaN along with zero and negatives.
    if (!(canvasScaleFactor > 0) || !(graphicWidth > 0)) return 0;
    // Pixels over the scale factor give canvas units: 1080 / 1.5 = 720, and a graphic 600 wide
    // gets 1.2.
    return screenWidthPx / canvasScaleFactor / graphicWidth;
}

void AnimWidthFitter::Start() {
    if (!skeleton) skeleton = gameObject()->GetComponent<engine::ui::SkeletonGraphic>();
    if (!skeleton) return;
    CanvasManager* canvases = CanvasManager::Instance();
    engine::ui::Canvas* popup = canvases ? canvases->CanvasPopup() : nullptr;
    engine::ui::RectTransform* rt = skeleton->rectTransform();
    if (!popup || !rt) return;
    const float s = FitScale(engine::ui::UiSystem::Get().screenSize().x, popup->scaleFactor(), rt->rect().w);
    if (s > 0) transform().SetLocalScale({s, s, s});
}

float SetCanvasScaler::MatchFor(float width, float height) {
    if (!(height > 0)) return 0;
    return width / height >= 0.6f ? 1.0f : 0.0f;
}

void SetCanvasScaler::Awake() {
    if (!canvasScaler) canvasScaler = gameObject()->GetComponent<engine::ui::CanvasScaler>();
}

void SetCanvasScaler::Start() {
    if (!canvasScaler) return;
    const engine::Vec2 s = engine::ui::UiSystem::Get().screenSize();
    canvasScaler->matchWidthOrHeight = MatchFor(s.x, s.y);
}

float MatchWidthCamera::SizeFor(float width, float height, float current) {
    if (!(width > 0) || !(height > 0)) return current;
    const float aspect = width / height;
    if (aspect >= DEFAULT_RATIO) return current;
    // A 1080 by 2400 window has aspect 0.45, so the size grows to 0.5625 / 0.45 * 10 = 12.5, which
    // keeps the visible width.
    return DEFAULT_RATIO / aspect * DEFAULT_CAMSIZE;
}

void MatchWidthCamera::Start() {
    if (!cam) cam = gameObject()->GetComponent<engine::Camera>();
    if (!cam) return;
    const engine::Vec2 s = engine::ui::UiSystem::Get().screenSize();
    cam->orthographicSize = SizeFor(s.x, s.y, cam->orthographicSize);
}

}  // namespace game
