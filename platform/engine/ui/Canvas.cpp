/*
 * Answers the questions the UI asks of a canvas hierarchy: which canvas is the root, at what order
 * and scale one draws, and how groups combine. Canvases register with the UiSystem in Awake and
 * mark it dirty when enabling or sorting changes. Nothing inherited is stored; each query walks up
 * the parents, so moving an object needs no update here.
 */
#include "platform/engine/ui/Canvas.h"

#include <cmath>

#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiSystem.h"

namespace engine::ui {

void Canvas::Awake() {
    EnsureRect(gameObject());
    UiSystem& s = UiSystem::Get();
    // Taken once, in Awake, and before registering, so the system gets a canvas that already has
    // its place among equal sort orders.
    seq_ = s.NextSequence();
    s.RegisterCanvas(this);
}

void Canvas::OnEnable() {
    if (UiSystem* s = UiSystem::Current()) s->MarkDirty();
}

void Canvas::OnDisable() {
    if (UiSystem* s = UiSystem::Current()) s->MarkDirty();
}

void Canvas::OnDestroy() {
    if (UiSystem* s = UiSystem::Current()) s->UnregisterCanvas(this);
}

void Canvas::SetSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    if (UiSystem* s = UiSystem::Current()) s->MarkDirty();
}

void Canvas::SetOverrideSorting(bool on) {
    if (on == overrideSorting_) return;
    overrideSorting_ = on;
    if (UiSystem* s = UiSystem::Current()) s->MarkDirty();
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* g = gameObject()->parent(); g; g = g->parent())
        if (g->GetComponent<Canvas>()) return false;
    return true;
}

// Keeps overwriting the candidate on the way up, so the topmost canvas wins, not the nearest one.
Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (const GameObject* g = gameObject()->parent(); g; g = g->parent())
        if (Canvas* c = g->GetComponent<Canvas>()) root = c;
    return root;
}

// Goes to the nearest canvas above and asks again, stopping at an override or the root. Under a
// parent that overrides with 5, a plain child draws at 5 even if the root has 0.
int Canvas::effectiveSortingOrder() const {
    if (isRootCanvas() || overrideSorting_) return sortingOrder_;
    for (const GameObject* g = gameObject()->parent(); g; g = g->parent())
        if (Canvas* c = g->GetComponent<Canvas>()) return c->effectiveSortingOrder();
    return sortingOrder_;
}

float Canvas::scaleFactor() const {
    if (isRootCanvas()) return scaleFactor_;
    // The cast is needed only because rootCanvas is not const; nothing is changed.
    return const_cast<Canvas*>(this)->rootCanvas()->scaleFactor_;
}

void Canvas::SetScaleFactor(float s) {
    if (!(s > 0)) return;  // zero, negative or NaN would collapse the canvas
    scaleFactor_ = s;
}

RectTransform* Canvas::rectTransform() const { return GetRect(gameObject()); }

float CanvasScaler::ComputeScale(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    // Blending logarithms treats doubling and halving as equal opposites. For a 1080x1920
    // reference and a 2160x960 screen the logs are 1 and -1; a match of 0.5 gives 0, a scale of 1,
    // where a plain average would give 1.25.
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    float m = mathf::Clamp01(matchWidthOrHeight);
    return std::exp2(mathf::Lerp(logW, logH, m));
}

float CanvasGroup::AlphaFor(const GameObject* go) {
    float a = 1.0f;
    for (const GameObject* g = go; g; g = g->parent()) {
        CanvasGroup* cg = ComponentIndex<CanvasGroup>::Get(g);
        // A disabled group has no say at all: its alpha is skipped and its ignore flag does not
        // end the walk.
        if (!cg || !cg->enabled()) continue;
        a *= cg->alpha_;
        // Tested after the group's own alpha is applied, so the flag cuts off only the groups
        // above.
        if (cg->ignoreParentGroups_) break;
    }
    return a;
}

// One enabled group that says no is enough, and a group above cannot allow it again. Without any
// group the answer is yes.
bool CanvasGroup::InteractableFor(const GameObject* go) {
    for (const GameObject* g = go; g; g = g->parent()) {
        CanvasGroup* cg = ComponentIndex<CanvasGroup>::Get(g);
        if (!cg || !cg->enabled()) continue;
        if (!cg->interactable_) return false;
        if (cg->ignoreParentGroups_) break;
    }
    return true;
}

bool CanvasGroup::BlocksRaycastsFor(const GameObject* go) {
    for (const GameObject* g = go; g; g = g->parent()) {
        CanvasGroup* cg = ComponentIndex<CanvasGroup>::Get(g);
        if (!cg || !cg->enabled()) continue;
        if (!cg->blocksRaycasts_) return false;
        if (cg->ignoreParentGroups_) break;
    }
    return true;
}

}  // namespace engine::ui
