#pragma once
// Shared vocabulary of the UI layer: the component base, anchors of text and
// layout, padding.
#include <cstdint>
#include <unordered_map>

#include "platform/engine/Object.h"

namespace engine::ui {

// Base of every UI component. Creating one tells the UI system that its cached
// draw and hit lists are stale (adding a component changes no transform).
class UIBehaviour : public Component {
public:
    UIBehaviour();
    ~UIBehaviour() override;
    // What the UI system looks for on an object, as flags (one type test per component).
    enum Kind : uint32_t {
        kCanvas = 1, kGraphic = 2, kMask = 4, kRectMask = 8, kLayoutGroup = 16, kSizeFitter = 32,
        kAspectFitter = 64, kScrollRect = 128, kSelectable = 256, kMeshModifier = 512
    };
    virtual uint32_t uiKinds() const { return 0; }
};

// Finds the component of one type on an object without scanning its component
// list (type tests on every lookup were most of a frame). Entries, present or
// absent, stay valid until a component of the type is made or destroyed.
template <typename T>
class ComponentIndex {
public:
    static T* Get(const GameObject* go) {
        if (!go) return nullptr;
        auto& m = Map();
        auto it = m.find(go);
        if (it != m.end() && it->second.generation == generation_ && (!it->second.ptr || !it->second.ptr->IsDestroyed()))
            return it->second.ptr;
        if (m.size() > 65536) m.clear();
        T* t = go->GetComponent<T>();
        m[go] = {t, generation_};
        return t;
    }
    static void Changed() { ++generation_; }

private:
    struct Entry {
        T* ptr;
        uint64_t generation;
    };
    static std::unordered_map<const GameObject*, Entry>& Map() {
        static std::unordered_map<const GameObject*, Entry> m;
        return m;
    }
    static inline uint64_t generation_ = 1;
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
