/*
 * Keeps a rectangle's anchored position and its transform's local position in step. The local
 * position equals a reference point, derived from the parent's rectangle, the anchors and the
 * pivot, plus the anchored offset. Sync compares the transform with the last written value to
 * notice moves made elsewhere, then Write stores the result. Setters that change the geometry sync
 * first, change the field, then sync the subtree, since children's sizes and positions depend on
 * it.
 */
#include "platform/engine/ui/RectTransform.h"

#include "platform/engine/ui/UiSystem.h"

namespace engine::ui {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

UIBehaviour::UIBehaviour() {
    if (UiSystem* s = UiSystem::Current()) s->MarkDirty();
}
UIBehaviour::~UIBehaviour() = default;

RectTransform* GetRect(const GameObject* go) { return ComponentIndex<RectTransform>::Get(go); }

RectTransform* EnsureRect(GameObject* go) {
    if (!go) return nullptr;
    if (RectTransform* r = GetRect(go)) return r;
    return go->AddComponent<RectTransform>();
}

void RectTransform::Awake() { Sync(); }

// The cached rectangle is used only while the parent object is the same and the handle still
// yields one. Otherwise it is looked up again, so a rectangle added to the parent later is found.
RectTransform* RectTransform::parentRect() const {
    const GameObject* p = gameObject()->parent();
    if (p && p == parentGo_)
        if (RectTransform* r = parentRt_.get()) return r;
    parentGo_ = p;
    RectTransform* r = GetRect(p);
    parentRt_ = r;
    return r;
}

// Recurses up through the parents. With a parent 200 wide, anchors 0.25 to 0.75 and a delta of 10,
// the width is 110; without a parent rectangle the delta is the whole size.
Vec2 RectTransform::size() const {
    RectTransform* p = parentRect();
    Vec2 ps = p ? p->size() : Vec2{};
    return Mul(ps, anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// Point in the parent's local space, whose origin is the parent's pivot. For a parent 200 wide
// with pivot 0.5, anchors 0 to 0.5 and own pivot 0.5, x runs from -100 to 0 and the result is -50.
Vec2 RectTransform::ReferencePoint() const {
    RectTransform* p = parentRect();
    if (!p) return {};
    Rect pr = p->rect();
    Vec2 ps{pr.w, pr.h};
    Vec2 lo = Vec2{pr.x, pr.y} + Mul(ps, anchorMin_);
    Vec2 hi = Vec2{pr.x, pr.y} + Mul(ps, anchorMax_);
    return lo + Mul(hi - lo, pivot_);
}

void RectTransform::Sync() {
    if (!gameObject()) return;
    Vec3 lp = transform().localPosition();
    const GameObject* parent = gameObject()->parent();
    if (!adopted_) {
        // A fresh object starts at anchored (0, 0); one placed before it got a
        // rectangle keeps its place.
        anchored_ = (lp.x == 0 && lp.y == 0) ? Vec2{} : Vec2{lp.x, lp.y} - ReferencePoint();
        adopted_ = true;
    } else if (parent != writtenParent_ || lp.x != written_.x || lp.y != written_.y) {
        // The transform was moved or reparented since the last write, so its local position wins
        // and the offset is recomputed from it.
        anchored_ = Vec2{lp.x, lp.y} - ReferencePoint();
    }
    Write();
}

void RectTransform::Write() {
    Vec2 p = ReferencePoint() + anchored_;
    Vec3 lp = transform().localPosition();
    if (lp.x != p.x || lp.y != p.y) transform().SetLocalPosition({p.x, p.y, lp.z});
    // Sync compares against these two values exactly; without them its own write would look like
    // an outside move.
    written_ = p;
    writtenParent_ = gameObject()->parent();
}

// Parents go before children, because a child's reference point reads its parent's rectangle. The
// descent stops at a child that has no rectangle.
void RectTransform::SyncTree() {
    Sync();
    ChildrenChanged();
}

void RectTransform::ChildrenChanged() {
    for (const auto& ch : gameObject()->children())
        if (RectTransform* r = GetRect(ch.get())) r->SyncTree();
}

Vec2 RectTransform::anchoredPosition() const {
    const_cast<RectTransform*>(this)->Sync();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    // Picks up an outside move first, so the equality test below does not compare with a stale
    // offset.
    Sync();
    if (anchored_ == p) return;
    anchored_ = p;
    Write();
}
void RectTransform::SetAnchoredX(float x) { SetAnchoredPosition({x, anchoredPosition().y}); }
void RectTransform::SetAnchoredY(float y) { SetAnchoredPosition({anchoredPosition().x, y}); }

void RectTransform::SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    // Must run before the anchors change, or a pending outside move would be measured from the new
    // reference point. The later SyncTree then keeps the anchored offset and moves the transform.
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    SyncTree();
}

void RectTransform::SetPivot(Vec2 p) {
    if (p == pivot_) return;
    Sync();
    pivot_ = p;
    SyncTree();
}

void RectTransform::SetSizeDelta(Vec2 s) {
    if (s == sizeDelta_) return;
    Sync();
    sizeDelta_ = s;
    SyncTree();
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }
Vec2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta_, Vec2{1, 1} - pivot_); }

void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 off = v - offsetMin();
    Vec2 sd = sizeDelta_ - off;
    Vec2 ap = anchoredPosition() + Mul(off, Vec2{1, 1} - pivot_);
    SetSizeDelta(sd);
    SetAnchoredPosition(ap);
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 off = v - offsetMax();
    Vec2 sd = sizeDelta_ + off;
    Vec2 ap = anchoredPosition() + Mul(off, pivot_);
    SetSizeDelta(sd);
    SetAnchoredPosition(ap);
}

// Subtracts the part the anchors already supply: for 150 in a parent 200 wide with anchors 0 to
// 0.5, the delta becomes 50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s) {
    RectTransform* p = parentRect();
    Vec2 ps = p ? p->size() : Vec2{};
    Vec2 sd = sizeDelta_;
    if (axis == Axis::Horizontal)
        sd.x = s - ps.x * (anchorMax_.x - anchorMin_.x);
    else
        sd.y = s - ps.y * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(sd);
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
    const_cast<RectTransform*>(this)->Sync();
    Rect r = rect();
    Affine2 m = transform().LocalToWorldMatrix();
    // Corner order is lower-left, upper-left, upper-right, lower-right.
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.h}), m.Apply({r.x + r.w, r.y + r.h}), m.Apply({r.x + r.w, r.y})};
}

Vec2 RectTransform::WorldPointAt(Vec2 n) const {
    const_cast<RectTransform*>(this)->Sync();
    Rect r = rect();
    return transform().LocalToWorldMatrix().Apply({r.x + r.w * n.x, r.y + r.h * n.y});
}

Vec2 RectTransform::WorldCenter() const { return WorldPointAt({0.5f, 0.5f}); }

void RectTransform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta({0, 0});
    SetAnchoredPosition({0, 0});
}

void RectTransform::SetAsLastSibling() { transform().SetAsLastSibling(); }
void RectTransform::SetAsFirstSibling() { transform().SetAsFirstSibling(); }

}  // namespace engine::ui
