#pragma once
// Canvases: the roots UI is drawn and hit-tested from.
//
// A root canvas covers the screen: its rectangle is the screen size divided by
// its scale factor and it stands where the world-to-screen mapping of the UI
// system puts the screen (see UiSystem). Nested canvases draw inside their
// parent's pass unless "override sorting" gives them their own sort order.
#include "platform/engine/Math.h"
#include "platform/engine/ui/UiBase.h"

namespace engine::ui {

class RectTransform;

class Canvas : public UIBehaviour {
public:
    uint32_t uiKinds() const override { return kCanvas; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    // Nested canvases only: draw at the own sort order instead of inline.
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on);

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The order this canvas draws at (inherited when nested without override).
    int effectiveSortingOrder() const;

    // Canvas units to screen pixels; set by a CanvasScaler when present. A nested
    // canvas reports its root's.
    float scaleFactor() const;
    void SetScaleFactor(float s);

    RectTransform* rectTransform() const;
    // Registration sequence: equal sort orders draw in creation order.
    uint64_t sequence() const { return seq_; }

private:
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1.0f;
    uint64_t seq_ = 0;
};

class CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;                  // ConstantPixelSize
    Vec2 referenceResolution{1080, 1920};      // ScaleWithScreenSize
    float matchWidthOrHeight = 0.0f;           // 0 = width, 1 = height, blended in log space

    float ComputeScale(Vec2 screen) const;
};

// Present and enabled: the canvas takes pointer events.
class GraphicRaycaster : public UIBehaviour {};

class CanvasGroup : public UIBehaviour {
public:
    CanvasGroup() { ComponentIndex<CanvasGroup>::Changed(); }
    ~CanvasGroup() override { ComponentIndex<CanvasGroup>::Changed(); }
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = mathf::Clamp01(a); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    // Product of the groups from go upwards (stopping after one that ignores its parents).
    static float AlphaFor(const GameObject* go);
    static bool InteractableFor(const GameObject* go);
    static bool BlocksRaycastsFor(const GameObject* go);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true, blocksRaycasts_ = true, ignoreParentGroups_ = false;
};

}  // namespace engine::ui
