#pragma once
// Rectangles of UI objects, placed relative to the parent's rectangle.
//
// The object's Transform stays the one source of its pose: the rectangle writes
// its pivot into the local position and reads it back, so tweens, the pool and
// re-parenting keep working on UI objects. A position written from outside
// (a move tween, SetParent keeping the world pose) becomes the new anchored
// position the next time the rectangle is read or laid out.
#include <array>

#include "platform/engine/Math.h"
#include "platform/engine/ui/UiBase.h"

namespace engine::ui {

class RectTransform : public UIBehaviour {
public:
    RectTransform() { ComponentIndex<RectTransform>::Changed(); }
    ~RectTransform() override { ComponentIndex<RectTransform>::Changed(); }
    void Awake() override;

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 p);  // keeps the anchored position, so the rectangle moves

    // The pivot relative to the anchors' reference point.
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    void SetAnchoredX(float x);
    void SetAnchoredY(float y);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 s);
    // Edges relative to the anchors: lower-left and upper-right corners.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Sets the size along one axis keeping the anchors (and the pivot in place).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Local rectangle: x, y = lower-left corner relative to the pivot.
    Rect rect() const;
    Vec2 size() const;
    float width() const { return size().x; }
    float height() const { return size().y; }

    // World corners: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec2, 4> GetWorldCorners() const;
    Vec2 WorldCenter() const;
    // World position of a point given as a fraction of the rectangle (0..1).
    Vec2 WorldPointAt(Vec2 normalized) const;

    RectTransform* parentRect() const;
    // Re-reads the transform and rewrites the pivot position from the current
    // parent rectangle; then does the same below.
    void SyncTree();
    // Only this object.
    void Sync();

    // Stretch over the parent with zero offsets.
    void Stretch();
    void SetAsLastSibling();
    void SetAsFirstSibling();

private:
    Vec2 ReferencePoint() const;
    void Write();
    void ChildrenChanged();

    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 anchored_{}, sizeDelta_{100, 100};
    Vec2 written_{};
    const GameObject* writtenParent_ = nullptr;
    bool adopted_ = false;  // the transform's position has been taken over once
    mutable const GameObject* parentGo_ = nullptr;
    mutable WeakRef<RectTransform> parentRt_;
};

RectTransform* GetRect(const GameObject* go);
// Adds one when missing.
RectTransform* EnsureRect(GameObject* go);

}  // namespace engine::ui
