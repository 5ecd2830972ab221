#pragma once
// Automatic layout, run by the UI system once per frame before drawing:
// sizes are asked bottom-up and set top-down, horizontal first.
//
// Layout groups place their active children (top-left origin, y down inside
// the padding); disabling a group leaves the children where they are.
#include <vector>

#include "platform/engine/ui/UiBase.h"

namespace engine::ui {

class RectTransform;

// Overrides the sizes the other components of its object report.
class LayoutElement : public UIBehaviour, public ILayoutElement {
public:
    bool ignoreLayout = false;
    float minWidthValue = -1, minHeightValue = -1;
    float preferredWidthValue = -1, preferredHeightValue = -1;
    float flexibleWidthValue = -1, flexibleHeightValue = -1;

    float minWidth() const override { return minWidthValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int layoutPriority() const override { return 1; }
};

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rt, int axis);
    static float GetPreferredSize(const RectTransform* rt, int axis);
    static float GetFlexibleSize(const RectTransform* rt, int axis);
    static bool IgnoresLayout(const RectTransform* rt);

    // The same from an object's layout elements gathered once.
    static void Gather(const RectTransform* rt, std::vector<ILayoutElement*>& out);
    static float GetMinSize(const std::vector<ILayoutElement*>& e, int axis);
    static float GetPreferredSize(const std::vector<ILayoutElement*>& e, int axis);
    static float GetFlexibleSize(const std::vector<ILayoutElement*>& e, int axis);
};

class LayoutGroup : public UIBehaviour, public ILayoutElement {
public:
    uint32_t uiKinds() const override { return kLayoutGroup; }
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Collects the children taking part (the base) and their sizes.
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override = 0;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;

    float minWidth() const override { return total_[0].min; }
    float preferredWidth() const override { return total_[0].preferred; }
    float flexibleWidth() const override { return total_[0].flexible; }
    float minHeight() const override { return total_[1].min; }
    float preferredHeight() const override { return total_[1].preferred; }
    float flexibleHeight() const override { return total_[1].flexible; }

    RectTransform* rectTransform() const;
    const std::vector<RectTransform*>& rectChildren() const { return children_; }
    // Layout elements of rectChildren()[i], gathered with it.
    const std::vector<ILayoutElement*>& childElements(size_t i) const { return elements_[i]; }

protected:
    float GetTotalMinSize(int axis) const { return total_[axis].min; }
    float GetTotalPreferredSize(int axis) const { return total_[axis].preferred; }
    float GetTotalFlexibleSize(int axis) const { return total_[axis].flexible; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // Offset of the first cell along an axis: leading padding plus the surplus
    // times the child alignment (0, 0.5, 1).
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Anchors the child at the top-left along the axis and places it pos units
    // from the edge (y counts downwards), optionally sizing it.
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos) const;
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) const;

private:
    struct Total {
        float min = 0, preferred = 0, flexible = 0;
    } total_[2];
    std::vector<RectTransform*> children_;
    std::vector<std::vector<ILayoutElement*>> elements_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool childControlWidth = false, childControlHeight = false;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool isVertical) : isVertical_(isVertical) {}
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(size_t child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                       float& flexible) const;

    bool isVertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class StartAxis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    StartAxis startAxis = StartAxis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    // Drives every child: top-left anchors and the cell size; no positions.
    void SetLayoutHorizontal() override;
    // Positions the children cell by cell.
    void SetLayoutVertical() override;

    struct CellCounts {
        int columns = 1, rows = 1;            // before the child count limits them
        int cellsPerMainAxis = 1;
        int actualColumns = 1, actualRows = 1;
    };
    // Columns and rows for the current size, constraint and child count.
    CellCounts ComputeCellCounts() const;

protected:
    void SetCellsAlongAxis(int axis);
};

class ContentSizeFitter : public UIBehaviour {
public:
    uint32_t uiKinds() const override { return kSizeFitter; }
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal();
    void SetLayoutVertical();

private:
    void Fit(int axis);
};

class AspectRatioFitter : public UIBehaviour {
public:
    uint32_t uiKinds() const override { return kAspectFitter; }
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1.0f;  // width / height

    void UpdateRect();
};

}  // namespace engine::ui
