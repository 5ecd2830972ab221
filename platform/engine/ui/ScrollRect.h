#pragma once
// A scroll view: content moved inside a viewport by dragging and the wheel,
// kept inside it when clamped.
#include "platform/engine/Events.h"
#include "platform/engine/ui/PointerEvents.h"
#include "platform/engine/ui/UiBase.h"

namespace engine::ui {

class RectTransform;

class ScrollRect : public UIBehaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    uint32_t uiKinds() const override { return kScrollRect; }
    enum class MovementType { Unrestricted, Clamped };

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // this object's rectangle when unset
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    float scrollSensitivity = 40;  // content units per wheel step
    Event<Vec2> onValueChanged;     // normalised position

    // 0..1 per axis: x 0 = left edge shown, y 0 = bottom shown, 1 = top.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);
    bool isDragging() const { return dragging_; }

    // Pulls the content back inside the viewport (the UI system calls it after layout).
    void Clamp();

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
    };
    RectTransform* View() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    Vec2 OffsetToFit(const Bounds& content, const Bounds& view) const;
    // Moves the content by a vector given in viewport space.
    void MoveContent(Vec2 viewDelta);
    void SetAxis(int axis, float value);
    void Changed();

    bool dragging_ = false;
    Vec2 dragStartLocal_{};
    Vec2 contentStart_{};
    Vec2 lastNormalized_{-1, -1};
};

}  // namespace engine::ui
