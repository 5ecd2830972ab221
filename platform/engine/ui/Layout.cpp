/*
 * Sizes and places UI rectangles for row, column and grid groups, and fits single rectangles to
 * their content or to an aspect ratio. Axis 0 is horizontal and axis 1 vertical. A group first
 * gathers its children and totals their minimum, preferred and flexible sizes, then shares its
 * real size among them. The horizontal calculation has to come first, because it builds the child
 * list that the later steps read, and each axis needs its totals before its children are set.
 * Widths should be set before the vertical calculation, since a grid derives its row count from
 * its width.
 */
#include "platform/engine/ui/Layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

float Get(Vec2 v, int axis) { return axis ? v.y : v.x; }

// The highest-priority value at or above 0 among the object's layout elements.
float Property(const std::vector<ILayoutElement*>& elems, float (ILayoutElement::*getter)() const, float fallback) {
    // A negative value means the element has no opinion and is skipped. The highest priority wins,
    // and the larger value wins a tie: 50 at priority 1 beats 80 at priority 0, while 50 and 70
    // both at priority 1 give 70. The fallback stays if nobody has an opinion.
    float value = fallback;
    int best = INT_MIN;
    for (ILayoutElement* e : elems) {
        float v = (e->*getter)();
        if (v < 0) continue;
        int prio = e->layoutPriority();
        if (prio > best) {
            best = prio;
            value = v;
        } else if (prio == best && v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

// Collects the live, enabled layout elements of one object, not of its children. A null rectangle
// gives an empty list, which the size functions turn into 0.
void LayoutUtility::Gather(const RectTransform* rt, std::vector<ILayoutElement*>& out) {
    out.clear();
    if (!rt) return;
    for (const auto& c : rt->gameObject()->components()) {
        if (c->IsDestroyed() || !c->enabled()) continue;
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e) continue;
        // Such an element adds no sizes of its own; other elements on the same object still count.
        if (auto* le = dynamic_cast<LayoutElement*>(c.get()); le && le->ignoreLayout) continue;
        out.push_back(e);
    }
}

float LayoutUtility::GetMinSize(const std::vector<ILayoutElement*>& e, int axis) {
    return Property(e, axis ? &ILayoutElement::minHeight : &ILayoutElement::minWidth, 0);
}

float LayoutUtility::GetPreferredSize(const std::vector<ILayoutElement*>& e, int axis) {
    float pref = Property(e, axis ? &ILayoutElement::preferredHeight : &ILayoutElement::preferredWidth, 0);
    // Keeps preferred from falling below the minimum, which the blending in SetChildrenAlongAxis
    // builds on: minimum 100 and preferred 60 give 100.
    return std::max(GetMinSize(e, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const std::vector<ILayoutElement*>& e, int axis) {
    return Property(e, axis ? &ILayoutElement::flexibleHeight : &ILayoutElement::flexibleWidth, 0);
}

// The overloads taking a rectangle walk its components on every call. Groups use the list
// overloads with what they gathered once per layout.
float LayoutUtility::GetMinSize(const RectTransform* rt, int axis) {
    std::vector<ILayoutElement*> e;
    Gather(rt, e);
    return GetMinSize(e, axis);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) {
    std::vector<ILayoutElement*> e;
    Gather(rt, e);
    return GetPreferredSize(e, axis);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rt, int axis) {
    std::vector<ILayoutElement*> e;
    Gather(rt, e);
    return GetFlexibleSize(e, axis);
}

// One enabled, live LayoutElement with ignoreLayout is enough to take the object out of its
// parent's layout. rt must not be null.
bool LayoutUtility::IgnoresLayout(const RectTransform* rt) {
    for (const auto& c : rt->gameObject()->components())
        if (auto* le = dynamic_cast<LayoutElement*>(c.get()); le && le->enabled() && !le->IsDestroyed() && le->ignoreLayout)
            return true;
    return false;
}

// ---- LayoutGroup ----

RectTransform* LayoutGroup::rectTransform() const { return GetRect(gameObject()); }

// Rebuilds the list of children that take part. elements_[i] belongs to children_[i], but
// elements_ never shrinks, so that its vectors keep their memory; loops must therefore go by the
// size of children_. The stored pointers are raw, so this has to run again after children change.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    children_.clear();
    size_t n = 0;
    for (const auto& ch : gameObject()->children()) {
        if (ch->IsDestroyed() || !ch->activeSelf()) continue;
        RectTransform* r = GetRect(ch.get());
        if (!r || LayoutUtility::IgnoresLayout(r)) continue;
        children_.push_back(r);
        if (elements_.size() <= n) elements_.emplace_back();
        LayoutUtility::Gather(r, elements_[n++]);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    total_[axis] = {min, preferred, flexible};
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const { return axis ? AnchorY(childAlignment) : AnchorX(childAlignment); }

// Takes the required size without padding and returns the distance from the left or top edge. In a
// width of 200 with padding 10 on both sides, content of 100 leaves 80, so alignment 0.5 starts at
// 10 + 40 = 50. If the content is too large, the surplus is negative and the overflow is split the
// same way.
float LayoutGroup::GetStartOffset(int axis, float required) const {
    RectTransform* rt = rectTransform();
    float available = Get(rt->size(), axis) - (axis ? padding.vertical() : padding.horizontal());
    float surplus = available - required;
    return (axis ? padding.top : padding.left) + surplus * GetAlignmentOnAxis(axis);
}

// Places a child at pos from the parent's left or top edge and leaves its size alone. Both anchors
// go to that edge, so sizeDelta is the child's real size and the anchored position is the distance
// to its pivot. Horizontally, pos 30, size 100 and pivot 0.5 give 80. Vertically, y points up, so
// pos 20, size 40 and pivot 0.5 give -40.
void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) const {
    if (!rect) return;
    Vec2 amin = rect->anchorMin(), amax = rect->anchorMax();
    if (axis == 0) {
        amin.x = amax.x = 0;
    } else {
        amin.y = amax.y = 1;
    }
    rect->SetAnchors(amin, amax);
    Vec2 ap = rect->anchoredPosition();
    float size = Get(rect->sizeDelta(), axis);
    if (axis == 0)
        ap.x = pos + size * rect->pivot().x;
    else
        ap.y = -pos - size * (1 - rect->pivot().y);
    rect->SetAnchoredPosition(ap);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) const {
    if (!rect) return;
    Vec2 sd = rect->sizeDelta();
    if (axis == 0)
        sd.x = size;
    else
        sd.y = size;
    Vec2 amin = rect->anchorMin(), amax = rect->anchorMax();
    if (axis == 0) {
        amin.x = amax.x = 0;
    } else {
        amin.y = amax.y = 1;
    }
    // The anchors must meet before sizeDelta can act as a size; between stretched anchors it would
    // be added to the parent's extent.
    rect->SetAnchors(amin, amax);
    rect->SetSizeDelta(sd);
    SetChildAlongAxis(rect, axis, pos);
}

// ---- horizontal and vertical ----

void HorizontalOrVerticalLayoutGroup::GetChildSizes(size_t child, int axis, bool controlSize, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
    // A child whose size is not controlled counts with its present size as both minimum and
    // preferred, and its layout elements are not asked.
    if (!controlSize) {
        min = Get(rectChildren()[child]->sizeDelta(), axis);
        preferred = min;
        flexible = 0;
    } else {
        const auto& e = childElements(child);
        min = LayoutUtility::GetMinSize(e, axis);
        preferred = LayoutUtility::GetPreferredSize(e, axis);
        flexible = LayoutUtility::GetFlexibleSize(e, axis);
    }
    // Force-expand gives a child at least one share of the spare space. For an uncontrolled child
    // only its cell grows, and the child is aligned within it.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float pad = axis ? padding.vertical() : padding.horizontal();
    bool control = axis ? childControlHeight : childControlWidth;
    bool expand = axis ? childForceExpandHeight : childForceExpandWidth;
    float totalMin = pad, totalPref = pad, totalFlex = 0;
    // True when the axis runs across the stacking direction, such as the width in a vertical
    // group. Across, the group needs as much as its largest child; along the stack, the sizes add
    // up.
    bool alongOther = isVertical != (axis == 1);
    const auto& kids = rectChildren();
    for (size_t i = 0; i < kids.size(); ++i) {
        float mn, pr, fl;
        GetChildSizes(i, axis, control, expand, mn, pr, fl);
        if (alongOther) {
            totalMin = std::max(mn + pad, totalMin);
            totalPref = std::max(pr + pad, totalPref);
            totalFlex = std::max(fl, totalFlex);
        } else {
            totalMin += mn + spacing;
            totalPref += pr + spacing;
            totalFlex += fl;
        }
    }
    // The loop adds a gap after each child, one more than there are gaps. Three children of 50
    // with spacing 10 and padding 20 give 20 + 180 - 10 = 190.
    if (!alongOther && !kids.empty()) {
        totalMin -= spacing;
        totalPref -= spacing;
    }
    totalPref = std::max(totalMin, totalPref);
    SetLayoutInputForAxis(totalMin, totalPref, totalFlex, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = Get(rectTransform()->size(), axis);
    bool control = axis ? childControlHeight : childControlWidth;
    bool expand = axis ? childForceExpandHeight : childForceExpandWidth;
    float align = GetAlignmentOnAxis(axis);
    float pad = axis ? padding.vertical() : padding.horizontal();
    bool alongOther = isVertical != (axis == 1);
    const auto& kids = rectChildren();
    if (alongOther) {
        float inner = size - pad;
        for (size_t i = 0; i < kids.size(); ++i) {
            RectTransform* c = kids[i];
            float mn, pr, fl;
            GetChildSizes(i, axis, control, expand, mn, pr, fl);
            // Across the stack a child fills the inner size within its own limits. With minimum 50
            // and preferred 120, an inner size of 200 gives 120, or 200 if the child is flexible.
            // An inner size of 30 gives 50, which overflows.
            float required = std::clamp(inner, mn, fl > 0 ? size : std::max(mn, pr));
            float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(c, axis, start, required);
            } else {
                // The child keeps its size, so the alignment is applied again to the room left in
                // its cell.
                float offsetInCell = (required - Get(c->sizeDelta(), axis)) * align;
                SetChildAlongAxis(c, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = axis ? padding.top : padding.left;
    float flexMul = 0;
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        // Spare space either moves the whole row or is shared out. Without flexible children the
        // block is aligned, and the padding is taken off because GetStartOffset expects a size
        // without it. With them, the start stays at the padding: a surplus of 60 over a total
        // flexibility of 3 adds 20 per unit.
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - pad);
        else if (GetTotalFlexibleSize(axis) > 0)
            flexMul = surplus / GetTotalFlexibleSize(axis);
    }
    // Says how far the children get from minimum to preferred size. Minimum 100, preferred 200 and
    // actual size 150 give 0.5, so each child is halfway. Below the minimum it stays 0 and the
    // children overflow. Equal totals are left out, as they would divide by zero.
    float lerp = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        lerp = mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (size_t i = 0; i < kids.size(); ++i) {
        RectTransform* c = kids[i];
        float mn, pr, fl;
        GetChildSizes(i, axis, control, expand, mn, pr, fl);
        float childSize = mathf::Lerp(mn, pr, lerp) + fl * flexMul;
        if (control) {
            SetChildAlongAxis(c, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - Get(c->sizeDelta(), axis)) * align;
            SetChildAlongAxis(c, axis, pos + offsetInCell);
        }
        // Moves on by the cell size, not the child's own, so uncontrolled children keep the
        // spacing of their cells.
        pos += childSize + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Must run before CalcAlongAxis, which reads the child list it fills. The vertical calculation
    // uses the same list without gathering again.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, isVertical_);
}
void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, isVertical_); }
void HorizontalOrVerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, isVertical_); }
void HorizontalOrVerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, isVertical_); }

// ---- grid ----

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(rectChildren().size());
    int minCols, prefCols;
    if (constraint == Constraint::FixedColumnCount) {
        minCols = prefCols = constraintCount;
    } else if (constraint == Constraint::FixedRowCount) {
        // The small subtraction keeps rounding errors from adding a column: 6 children in 3 rows
        // give 2, while 7 give 3.
        minCols = prefCols = static_cast<int>(std::ceil(n / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
    } else {
        minCols = 1;
        // Prefers a nearly square grid: 10 children give a root of about 3.16, so 4 columns.
        prefCols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    // There is one gap fewer than there are columns, hence the spacing taken off at the end. Three
    // cells of 100 with spacing 10 and padding 20 need 340. The flexible size of -1 is skipped by
    // Property as not set.
    SetLayoutInputForAxis(padding.horizontal() + (cellSize.x + spacing.x) * minCols - spacing.x,
                          padding.horizontal() + (cellSize.x + spacing.x) * prefCols - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(rectChildren().size());
    int minRows;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(n / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = constraintCount;
    } else {
        float width = rectTransform()->size().x;
        // Adding one gap to the space lets it be divided by cell plus gap. Width 340, padding 20,
        // cell 100 and spacing 10 give 330 / 110 = 3 columns, and the 0.001 keeps such an exact
        // fit from rounding down to 2.
        int cols = std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                            (cellSize.x + spacing.x))));
        minRows = static_cast<int>(std::ceil(n / static_cast<float>(cols)));
    }
    float space = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

GridLayoutGroup::CellCounts GridLayoutGroup::ComputeCellCounts() const {
    CellCounts c;
    int n = static_cast<int>(rectChildren().size());
    Vec2 size = rectTransform()->size();
    int count = std::max(1, constraintCount);
    auto ceilDiv = [](int a, int b) { return a / b + (a % b > 0 ? 1 : 0); };
    if (constraint == Constraint::FixedColumnCount) {
        c.columns = count;
        // When one row is enough, rows keeps the default set in CellCounts.
        if (n > c.columns) c.rows = ceilDiv(n, c.columns);
    } else if (constraint == Constraint::FixedRowCount) {
        c.rows = count;
        if (n > c.rows) c.columns = ceilDiv(n, c.rows);
    } else {
        auto fit = [](float space, float pad, float cell, float gap) {
            // Cells that take up no room would make the division meaningless, so the count is
            // treated as unlimited; the clamps below bring it down to the number of children.
            if (cell + gap <= 0) return INT_MAX;
            return std::max(1, static_cast<int>(std::floor((space - pad + gap + 0.001f) / (cell + gap))));
        };
        c.columns = fit(size.x, padding.horizontal(), cellSize.x, spacing.x);
        c.rows = fit(size.y, padding.vertical(), cellSize.y, spacing.y);
    }
    int nn = std::max(1, n);
    // cellsPerMainAxis is where the filling wraps, while the actual counts say how much of the
    // grid is occupied. Five children in a space of 4 columns by 6 rows, filled horizontally, wrap
    // after 4 and occupy 4 by 2. Two children occupy only 2 columns, so the alignment centres
    // those two and not an empty row of 4.
    if (startAxis == StartAxis::Horizontal) {
        c.cellsPerMainAxis = c.columns;
        c.actualColumns = std::clamp(c.columns, 1, nn);
        c.actualRows = std::clamp(c.rows, 1, static_cast<int>(std::ceil(n / static_cast<double>(c.cellsPerMainAxis))));
    } else {
        c.cellsPerMainAxis = c.rows;
        c.actualRows = std::clamp(c.rows, 1, nn);
        c.actualColumns =
            std::clamp(c.columns, 1, static_cast<int>(std::ceil(n / static_cast<double>(c.cellsPerMainAxis))));
    }
    c.actualRows = std::max(1, c.actualRows);
    c.actualColumns = std::max(1, c.actualColumns);
    return c;
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& kids = rectChildren();
    // The horizontal step only fixes sizes and anchors. Positions on both axes depend on the final
    // width and height, so they wait for the vertical step.
    if (axis == 0) {
        for (RectTransform* r : kids) {
            r->SetAnchors({0, 1}, {0, 1});
            r->SetSizeDelta(cellSize);
        }
        return;
    }
    CellCounts c = ComputeCellCounts();
    // The corner's lowest bit selects the right side and the next one the bottom: value 2 is left
    // and bottom.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    Vec2 required{c.actualColumns * cellSize.x + (c.actualColumns - 1) * spacing.x,
                  c.actualRows * cellSize.y + (c.actualRows - 1) * spacing.y};
    Vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (size_t i = 0; i < kids.size(); ++i) {
        int px, py;
        int idx = static_cast<int>(i);
        // Horizontal filling with 4 cells per row puts child 5 in column 1 of row 1; vertical
        // filling swaps the two roles.
        if (startAxis == StartAxis::Horizontal) {
            px = idx % c.cellsPerMainAxis;
            py = idx / c.cellsPerMainAxis;
        } else {
            px = idx / c.cellsPerMainAxis;
            py = idx % c.cellsPerMainAxis;
        }
        // Starting from the far side mirrors the index within the occupied cells: with 4 columns,
        // column 0 becomes 3.
        if (cornerX == 1) px = c.actualColumns - 1 - px;
        if (cornerY == 1) py = c.actualRows - 1 - py;
        SetChildAlongAxis(kids[i], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
        SetChildAlongAxis(kids[i], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
    }
}

// ---- fitters ----

void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis ? verticalFit : horizontalFit;
    if (mode == FitMode::Unconstrained) return;
    RectTransform* rt = GetRect(gameObject());
    if (!rt) return;
    // The size comes from the layout elements on this same object, so their values for the axis
    // must have been calculated before this runs.
    float s = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis ? Axis::Vertical : Axis::Horizontal, s);
}

void ContentSizeFitter::SetLayoutHorizontal() { Fit(0); }
void ContentSizeFitter::SetLayoutVertical() { Fit(1); }

void AspectRatioFitter::UpdateRect() {
    RectTransform* rt = GetRect(gameObject());
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // ratios.
    if (!rt || !(aspectRatio > 0)) return;
    switch (aspectMode) {
        case AspectMode::None: break;
        case AspectMode::WidthControlsHeight:
            // The ratio is width over height: a width of 320 at ratio 1.6 gives a height of 200.
            rt->SetSizeWithCurrentAnchors(Axis::Vertical, rt->size().x / aspectRatio);
            break;
        case AspectMode::HeightControlsWidth:
            rt->SetSizeWithCurrentAnchors(Axis::Horizontal, rt->size().y * aspectRatio);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            RectTransform* p = rt->parentRect();
            if (!p) break;
            Vec2 ps = p->size();
            // A parent without area gives nothing to fit to, so the rectangle is left as it was.
            if (ps.x <= 0 || ps.y <= 0) break;
            // Tries the parent's full width first and switches to its full height if that suits
            // the mode better. In a parent of 400 by 200 with ratio 1, the first try is 400 by 400
            // and too tall. FitInParent then takes 200 by 200, while EnvelopeParent keeps 400 by
            // 400, which covers the parent.
            Vec2 s{ps.x, ps.x / aspectRatio};
            bool fitsHeight = s.y <= ps.y;
            if ((aspectMode == AspectMode::FitInParent) != fitsHeight) s = {ps.y * aspectRatio, ps.y};
            rt->SetAnchors({0, 0}, {1, 1});
            rt->SetAnchoredPosition({0, 0});
            // With anchors stretched over the parent, sizeDelta is the difference from the
            // parent's size: 200 by 200 within 400 by 200 becomes (-200, 0).
            rt->SetSizeDelta(s - ps);
            break;
        }
    }
}

}  // namespace engine::ui
