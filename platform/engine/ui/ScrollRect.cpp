/*
 * Scrolls a content rectangle by comparing its bounds with those of the viewport, both in viewport
 * space. Dragging, the wheel and the normalised setters each work out a vector in that space, and
 * MoveContent converts it into a change of the content's anchored position. Clamp then pulls the
 * content back if the movement type asks for it, and Changed raises the event only when the
 * normalised position differs from the last one reported.
 */
#include "platform/engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiSystem.h"

namespace engine::ui {

RectTransform* ScrollRect::View() const {
    if (viewport && !viewport->IsDestroyed()) return viewport;
    return GetRect(gameObject());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    Rect r = View()->rect();
    return {{r.x, r.y}, {r.x + r.w, r.y + r.h}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    // Content corners in viewport space.
    Affine2 toView = View()->transform().WorldToLocalMatrix();
    // Starts inside out so that the first corner replaces both ends. Taking all four corners gives
    // the enclosing box even when the content is rotated against the view.
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (Vec2 c : content->GetWorldCorners()) {
        Vec2 p = toView.Apply(c);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

// Returns the smallest move that leaves no gap at an edge, or zero on an axis that is switched
// off. With a view of 0..100 and content at 20..320 the result is -20.
Vec2 ScrollRect::OffsetToFit(const Bounds& cb, const Bounds& vb) const {
    Vec2 off{};
    Vec2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
        float cmin = axis ? cb.min.y : cb.min.x, cmax = axis ? cb.max.y : cb.max.x;
        float vmin = axis ? vb.min.y : vb.min.x, vmax = axis ? vb.max.y : vb.max.x;
        // Content smaller than the view lines up by its pivot.
        float excess = (vmax - vmin) - (cmax - cmin);
        // The content is padded to exactly the view's size, so just one position fits. Content at
        // 0..40 with pivot 1 in a view of 0..100 counts as -60..40, so it moves by 60 and ends at
        // 60..100.
        if (excess > 0) {
            float p = axis ? pivot.y : pivot.x;
            cmin -= excess * p;
            cmax += excess * (1 - p);
        }
        float o = 0;
        if (cmin > vmin)
            o = vmin - cmin;
        else if (cmax < vmax)
            o = vmax - cmax;
        (axis ? off.y : off.x) = o;
    }
    return off;
}

void ScrollRect::MoveContent(Vec2 viewDelta) {
    if (viewDelta.x == 0 && viewDelta.y == 0) return;
    // View-space vector to the content parent's space.
    Vec2 world = View()->transform().LocalToWorldMatrix().ApplyVector(viewDelta);
    const GameObject* parent = content->gameObject()->parent();
    Vec2 local = parent ? parent->transform().WorldToLocalMatrix().ApplyVector(world) : world;
    content->SetAnchoredPosition(content->anchoredPosition() + local);
}

void ScrollRect::Clamp() {
    if (!content || content->IsDestroyed()) return;
    if (movementType == MovementType::Clamped) MoveContent(OffsetToFit(ContentBounds(), ViewBounds()));
    Changed();
}

void ScrollRect::Changed() {
    Vec2 n = normalizedPosition();
    if (n == lastNormalized_) return;
    // Stored before raising, so a listener that scrolls again is compared with the value it was
    // just given.
    lastNormalized_ = n;
    onValueChanged.Raise(n);
}

Vec2 ScrollRect::normalizedPosition() const {
    if (!content || content->IsDestroyed()) return {};
    Bounds cb = ContentBounds(), vb = ViewBounds();
    Vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        // The part of the content that does not fit. For a view of 0..100 and content at -150..150
        // it is 200, and the position is 150 / 200 = 0.75. With nothing hidden there is no
        // fraction, so the result is 0 or 1. Unrestricted content can give values outside 0..1.
        float hidden = (axis ? cb.size().y : cb.size().x) - (axis ? vb.size().y : vb.size().x);
        float vmin = axis ? vb.min.y : vb.min.x, cmin = axis ? cb.min.y : cb.min.x;
        float v = hidden > 0.001f ? (vmin - cmin) / hidden : (vmin > cmin ? 1.0f : 0.0f);
        (axis ? out.y : out.x) = v;
    }
    return out;
}

void ScrollRect::SetAxis(int axis, float value) {
    if (!content || content->IsDestroyed()) return;
    if (movementType == MovementType::Clamped) value = mathf::Clamp01(value);
    Bounds cb = ContentBounds(), vb = ViewBounds();
    float hidden = (axis ? cb.size().y : cb.size().x) - (axis ? vb.size().y : vb.size().x);
    float vmin = axis ? vb.min.y : vb.min.x, cmin = axis ? cb.min.y : cb.min.x;
    // The inverse of normalizedPosition: with 200 hidden and value 0.25 the content's lower edge
    // belongs at -50, so from -150 it moves by 100.
    float newMin = vmin - value * hidden;
    float d = newMin - cmin;
    if (std::fabs(d) < 0.001f) return;
    MoveContent(axis ? Vec2{0, d} : Vec2{d, 0});
    Changed();
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    // Each axis measures the bounds afresh and may raise the event itself, so a listener can see
    // the new x together with the old y.
    SetAxis(0, p.x);
    SetAxis(1, p.y);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetAxis(0, v); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetAxis(1, v); }

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (!content || content->IsDestroyed() || !isActiveAndEnabled()) return;
    dragging_ = true;
    // From the press, so the content stays under the finger past the drag threshold.
    dragStartLocal_ = UiSystem::Get().ScreenToLocal(*View(), e.pressPosition);
    contentStart_ = content->anchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!dragging_ || !content || content->IsDestroyed()) return;
    Vec2 now = UiSystem::Get().ScreenToLocal(*View(), e.position);
    Vec2 d = now - dragStartLocal_;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    // Back to where the drag began, then by the whole drag: no drift from clamping.
    content->SetAnchoredPosition(contentStart_);
    MoveContent(d);
    // Putting the content back and moving it raise nothing; the event comes from here, once the
    // final position is known.
    Clamp();
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(const PointerEventData& e) {
    if (!content || content->IsDestroyed() || !isActiveAndEnabled()) return;
    // Wheel away from the user shows what is above: the content moves down. A
    // horizontal-only list takes the wheel on x, moving the same way (left).
    Vec2 d{0, -e.scrollDelta * scrollSensitivity};
    if (!vertical && horizontal) d = {-e.scrollDelta * scrollSensitivity, 0};
    if (!vertical && !horizontal) return;
    MoveContent(d);
    Clamp();
}

}  // namespace engine::ui
