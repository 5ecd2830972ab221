#pragma once
// Shared vocabulary of the UI layer: the component base, anchors of text and
// layout, padding.
#include "platform/engine/Object.h"

namespace engine::ui {

// Base of every UI component. Creating one tells the UI system that its cached
// draw and hit lists are stale (adding a component changes no transform).
class UIBehaviour : public Component {
public:
    UIBehaviour();
    ~UIBehaviour() override;
};

// Nine-way alignment, in reading order.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};
// 0, 0.5 or 1 along x (left to right) and y (top to bottom).
inline float AnchorX(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }
inline float AnchorY(TextAnchor a) { return (static_cast<int>(a) / 3) * 0.5f; }

enum class Axis { Horizontal = 0, Vertical = 1 };

// Sizes a layout group asks of its children; a value below 0 means "not set".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return 0; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return 0; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
};

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

}  // namespace engine::ui
