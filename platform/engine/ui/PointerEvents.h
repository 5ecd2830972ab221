#pragma once
// Pointer events of UI elements. A component receives one by implementing the
// interface; the UI system finds the first object from the hit element upwards
// that has a receiver and calls every receiver on that object.
#include "platform/engine/Math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

struct PointerEventData {
    Vec2 position;       // window pixels
    Vec2 delta;          // since the last event
    Vec2 pressPosition;
    float scrollDelta = 0;  // wheel, positive away from the user
    GameObject* hit = nullptr;    // topmost element under the pointer
    GameObject* press = nullptr;  // receiver of the press
    bool dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& e) = 0;
};

}  // namespace engine::ui
