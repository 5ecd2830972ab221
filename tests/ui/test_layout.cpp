/*
 * Checks the layout groups and fitters by building small trees under a canvas, running one layout
 * pass and comparing where the children end up. Container makes a canvas with one sized object in
 * it, Children fills that object with cells, and TopLeft turns the resulting rectangles into
 * distances from the parent's upper left corner, y down. Settings written to a component count
 * from the next ui.Layout(), so each change is followed by a pass before anything is read.
 */
#include <gtest/gtest.h>

#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Text.h"
#include "tests/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using uitest::UiFixture;

namespace {

// A child's top-left corner measured from its parent's top-left, y down.
Vec2 TopLeft(RectTransform* child) {
    // Both rectangles are relative to their own pivots, so the child's is first moved by its local
    // position. With centre pivots, a 400 x 300 parent has the rectangle (-200, -150, 400, 300); a
    // 100 x 50 child at (-130, 115) gives x = -130 - 50 + 200 = 20 and y = 150 - (115 - 25 + 50) =
    // 10. The child's scale and rotation are not taken into account.
    Rect pr = child->parentRect()->rect();
    Rect r = child->rect();
    Vec3 lp = child->transform().localPosition();
    return {lp.x + r.x - pr.x, (pr.y + pr.h) - (lp.y + r.y + r.h)};
}

class LayoutTest : public UiFixture {
protected:
    // Makes a new canvas on each call, so the result's parent() is that canvas. The tests with
    // several cases destroy the parent to clear a whole round away.
    GameObject* Container(Vec2 size) {
        GameObject* go = CreateUIObject("Grid", MakeCanvas("C")->gameObject());
        GetRect(go)->SetSizeDelta(size);
        return go;
    }
    // The pointers come back in creation order, which is the order the groups lay out, so an index
    // here is a cell's index. The small default size differs from the cell sizes used, so a child
    // the group did not resize would be noticed.
    std::vector<RectTransform*> Children(GameObject* parent, int n, Vec2 size = {10, 10}) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < n; ++i) {
            RectTransform* r = GetRect(CreateUIObject("Cell" + std::to_string(i), parent));
            r->SetSizeDelta(size);
            out.push_back(r);
        }
        return out;
    }
};

struct GridCase {
    const char* name;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::StartAxis axis;
    GridLayoutGroup::Constraint constraint;
    // Counts just with a fixed row or column constraint; the flexible cases leave it at 0.
    int count;
    TextAnchor align;
    std::vector<std::pair<int, Vec2>> expected;  // child index -> top-left
};

TEST_F(LayoutTest, GridCornersAxesAndConstraints) {
    using G = GridLayoutGroup;
    // 400 x 300, cells 100 x 50, spacing 10 x 5, padding left 20 and top 10; seven children.
    // Flexible: floor((400 - 20 + 10 + 0.001) / 110) = 3 columns, 5 rows.
    const GridCase cases[] = {
        {"upper left, rows first", G::Corner::UpperLeft, G::StartAxis::Horizontal, G::Constraint::Flexible, 0,
         TextAnchor::UpperLeft, {{0, {20, 10}}, {2, {240, 10}}, {3, {20, 65}}, {6, {20, 120}}}},
        {"upper right mirrors columns", G::Corner::UpperRight, G::StartAxis::Horizontal, G::Constraint::Flexible, 0,
         TextAnchor::UpperLeft, {{0, {240, 10}}, {2, {20, 10}}, {3, {240, 65}}, {6, {240, 120}}}},
        {"lower left mirrors rows", G::Corner::LowerLeft, G::StartAxis::Horizontal, G::Constraint::Flexible, 0,
         TextAnchor::UpperLeft, {{0, {20, 120}}, {3, {20, 65}}, {6, {20, 10}}}},
        {"columns first, two fixed rows overflowing", G::Corner::UpperLeft, G::StartAxis::Vertical,
         G::Constraint::FixedRowCount, 2, TextAnchor::UpperLeft, {{0, {20, 10}}, {1, {20, 65}}, {2, {130, 10}}, {6, {350, 10}}}},
        {"two fixed columns, centred", G::Corner::UpperLeft, G::StartAxis::Horizontal, G::Constraint::FixedColumnCount, 2,
         TextAnchor::MiddleCenter, {{0, {105, 47.5f}}, {1, {215, 47.5f}}, {6, {105, 212.5f}}}},
        {"lower right, columns first, aligned lower right", G::Corner::LowerRight, G::StartAxis::Vertical,
         G::Constraint::Flexible, 0, TextAnchor::LowerRight, {{0, {300, 250}}, {4, {300, 30}}, {5, {190, 250}}, {6, {190, 195}}}},
    };
    // Two traces. Two fixed columns need four rows, a block of 210 x 215 in the 380 x 290 inside
    // the padding: centred it starts at 20 + 170 / 2 = 105 and 10 + 75 / 2 = 47.5. From the lower
    // left, seven cells in three columns use three rows, so child 0 sits at 10 + 2 * 55 = 120: the
    // mirroring runs over the rows in use, not over the five that would fit.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* grid = Container({400, 300});
        auto* g = grid->AddComponent<GridLayoutGroup>();
        g->cellSize = {100, 50};
        g->spacing = {10, 5};
        // The order is left, right, top, bottom.
        g->padding = {20, 0, 10, 0};
        g->startCorner = c.corner;
        g->startAxis = c.axis;
        g->constraint = c.constraint;
        g->constraintCount = c.count;
        g->childAlignment = c.align;
        auto kids = Children(grid, 7);
        ui.Layout();
        for (auto [i, p] : c.expected) {
            SCOPED_TRACE(i);
            Vec2 tl = TopLeft(kids[i]);
            EXPECT_NEAR(tl.x, p.x, 1e-3);
            EXPECT_NEAR(tl.y, p.y, 1e-3);
        }
        // The group takes its children over: each gets the cell size instead of its own 10 x 10
        // and is anchored to the parent's upper left corner.
        for (RectTransform* k : kids) {
            EXPECT_EQ(k->size(), (Vec2{100, 50}));
            EXPECT_EQ(k->anchorMin(), (Vec2{0, 1}));
        }
        // Destroys the canvas along with the grid, then runs a frame before the next case builds
        // its own.
        GameObject::Destroy(grid->parent());
        engine.StepFrames(1);
    }
}

TEST_F(LayoutTest, FlexibleCountToleratesAnExactFit) {
    struct {
        float width;
        int columns;
    } cases[] = {{340, 3}, {339.99f, 2}, {130, 1}, {0, 1}};
    // The count is floor((width - 20 + 10 + 0.001) / 110). A width of 340 gives 330.001 / 110, so
    // 3; at 339.99 the small tolerance no longer bridges the gap and 2 remain. A width of 0 makes
    // the quotient negative, and the count is held at 1.
    for (auto c : cases) {
        GameObject* grid = Container({c.width, 100});
        auto* g = grid->AddComponent<GridLayoutGroup>();
        g->cellSize = {100, 50};
        g->spacing = {10, 0};
        g->padding = {20, 0, 0, 0};
        Children(grid, 7);
        ui.Layout();
        EXPECT_EQ(g->ComputeCellCounts().columns, c.columns) << c.width;
        GameObject::Destroy(grid->parent());
        engine.StepFrames(1);
    }
}

// A grid that centres a short last row on its own, built on the overridable
// vertical pass and the group's helpers (the game's grid works this way).
class LastRowCentred : public GridLayoutGroup {
public:
    void SetLayoutVertical() override {
        // Runs first because it places every cell; done afterwards, it would put the last row back
        // on the left.
        GridLayoutGroup::SetLayoutVertical();
        CellCounts c = ComputeCellCounts();
        int n = static_cast<int>(rectChildren().size());
        int k = n % c.cellsPerMainAxis;
        // The last row is full, or there are no children, and the base pass has already placed
        // everything.
        if (k == 0) return;
        // k cells have k - 1 gaps between them. One leftover cell of 100 is 100 wide, and
        // GetStartOffset centres that in 330 at 115. The row's cells are the last k children,
        // which holds while the grid fills rows first.
        float width = k * cellSize.x + (k - 1) * spacing.x;
        float x0 = GetStartOffset(0, width);
        for (int p = 0; p < k; ++p) SetChildAlongAxis(rectChildren()[n - k + p], 0, x0 + (cellSize.x + spacing.x) * p, cellSize.x);
    }
};

TEST_F(LayoutTest, GridPassesCanBeOverridden) {
    GameObject* grid = Container({330, 300});
    auto* g = grid->AddComponent<LastRowCentred>();
    g->cellSize = {100, 100};
    g->spacing = {10, 10};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    g->childAlignment = TextAnchor::UpperCenter;
    auto kids = Children(grid, 7);
    ui.Layout();
    EXPECT_NEAR(TopLeft(kids[0]).x, 5, 1e-3);  // (330 - 320) / 2
    // Third column: 5 + 2 * 110. Full rows keep the places the base pass gave them.
    EXPECT_NEAR(TopLeft(kids[5]).x, 225, 1e-3);
    EXPECT_NEAR(TopLeft(kids[6]).x, 115, 1e-3);  // alone and centred
    EXPECT_NEAR(TopLeft(kids[6]).y, 220, 1e-3);
}

TEST_F(LayoutTest, GridPreferredHeightDrivesAContentSizeFitter) {
    GameObject* grid = Container({400, 10});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 5};
    g->padding = {0, 0, 10, 0};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    grid->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Children(grid, 7);
    ui.Layout();
    // Seven cells in three columns make three rows: top padding 10, three steps of 55, less the
    // gap after the last row, so 170. The starting height of 10 is replaced.
    EXPECT_NEAR(GetRect(grid)->height(), 10 + 3 * 55 - 5, 1e-3);
}

TEST_F(LayoutTest, VerticalGroupStacksWithPaddingSpacingAndAlignment) {
    GameObject* list = Container({300, 600});
    auto* v = list->AddComponent<VerticalLayoutGroup>();
    v->padding = {10, 10, 20, 0};
    v->spacing = 8;
    v->childAlignment = TextAnchor::UpperCenter;
    // With force-expand on, the spare height would be shared out between the rows and the stack
    // would not keep its 8 unit gaps.
    v->childForceExpandWidth = v->childForceExpandHeight = false;
    auto kids = Children(list, 3, {100, 40});
    kids[1]->SetSizeDelta({200, 60});
    ui.Layout();
    EXPECT_NEAR(TopLeft(kids[0]).x, 100, 1e-3);  // (280 - 100) / 2 + 10
    EXPECT_NEAR(TopLeft(kids[0]).y, 20, 1e-3);
    // The second child is wider, so it centres on its own: (280 - 200) / 2 + 10. The tops add up
    // from the padding: 20, then 20 + 40 + 8 = 68, then 68 + 60 + 8 = 136.
    EXPECT_NEAR(TopLeft(kids[1]).x, 50, 1e-3);
    EXPECT_NEAR(TopLeft(kids[1]).y, 68, 1e-3);
    EXPECT_NEAR(TopLeft(kids[2]).y, 136, 1e-3);

    // Switched off, the group leaves its children where they are (the shop's slide-in).
    v->SetEnabled(false);
    kids[0]->SetAnchoredX(900);
    ui.Layout();
    EXPECT_NEAR(kids[0]->anchoredPosition().x, 900, 1e-3);
    v->SetEnabled(true);
    ui.Layout();
    EXPECT_NEAR(TopLeft(kids[0]).x, 100, 1e-3);
}

TEST_F(LayoutTest, ControlledChildSizesUsePreferredAndFlexibleSizes) {
    GameObject* row = Container({400, 100});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->childControlWidth = h->childControlHeight = true;
    // Keeps the spare width for children with a flexible width; with it on, the fixed child and
    // the label would grow as well.
    h->childForceExpandWidth = false;
    h->childForceExpandHeight = true;
    h->spacing = 10;
    auto kids = Children(row, 3);
    auto* fixed = kids[0]->gameObject()->AddComponent<LayoutElement>();
    fixed->preferredWidthValue = 80;
    auto* grow = kids[1]->gameObject()->AddComponent<LayoutElement>();
    grow->preferredWidthValue = 50;
    grow->flexibleWidthValue = 1;
    // The label has no LayoutElement: its preferred width comes from the text itself.
    Text* label = kids[2]->gameObject()->AddComponent<Text>();
    label->SetText("abcd");
    label->SetFontSize(20);
    label->wrap = false;
    ui.Layout();
    float textW = 4 * 0.55f * 20;  // fixed metrics
    EXPECT_NEAR(kids[0]->width(), 80, 1e-3);
    EXPECT_NEAR(kids[2]->width(), textW, 1e-3);
    // The row has 400 - 80 - 44 - 20 = 256 left for the growing child: its preferred 50 plus all
    // the spare width, as it alone has a flexible share.
    EXPECT_NEAR(kids[1]->width(), 400 - 80 - textW - 20, 1e-3);
    EXPECT_NEAR(kids[1]->height(), 100, 1e-3);
    EXPECT_NEAR(TopLeft(kids[2]).x, 400 - textW, 1e-3);
}

TEST_F(LayoutTest, ContentSizeFitterGrowsAListWithItsRows) {
    GameObject* content = Container({300, 0});
    auto* v = content->AddComponent<VerticalLayoutGroup>();
    v->spacing = 4;
    v->childForceExpandHeight = false;
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto kids = Children(content, 5, {300, 50});
    ui.Layout();
    EXPECT_NEAR(GetRect(content)->height(), 5 * 50 + 4 * 4, 1e-3);
    // Takes the row and its gap away: 5 * 50 + 4 * 4 = 266 becomes 4 * 50 + 3 * 4 = 212.
    kids[4]->gameObject()->SetActive(false);  // inactive rows take no room
    ui.Layout();
    EXPECT_NEAR(GetRect(content)->height(), 4 * 50 + 3 * 4, 1e-3);
}

TEST_F(LayoutTest, AspectRatioFitterModes) {
    GameObject* parent = Container({1080, 2400});
    GameObject* bg = CreateUIObject("Bg", parent);
    auto* f = bg->AddComponent<AspectRatioFitter>();
    f->aspectRatio = 1080.0f / 1920.0f;
    // Covers the parent: the full height of 2400 asks for 2400 * 0.5625 = 1350 in width, which is
    // more than the parent's 1080. Filling the width instead would give a height of 1920 and leave
    // a gap.
    f->aspectMode = AspectRatioFitter::AspectMode::EnvelopeParent;
    ui.Layout();
    EXPECT_NEAR(GetRect(bg)->height(), 2400, 0.01);
    EXPECT_NEAR(GetRect(bg)->width(), 1350, 0.01);
    // Stays inside the parent, so now the width is the limit: 1080 / 0.5625 = 1920.
    f->aspectMode = AspectRatioFitter::AspectMode::FitInParent;
    ui.Layout();
    EXPECT_NEAR(GetRect(bg)->width(), 1080, 0.01);
    EXPECT_NEAR(GetRect(bg)->height(), 1920, 0.01);
    f->aspectMode = AspectRatioFitter::AspectMode::HeightControlsWidth;
    // In this mode the height is the rectangle's own. Anchors at the parent's bottom and top with
    // no size delta make it 2400, from which the width follows.
    GetRect(bg)->SetAnchors({0.5f, 0}, {0.5f, 1});
    GetRect(bg)->SetSizeDelta({0, 0});
    ui.Layout();
    EXPECT_NEAR(GetRect(bg)->width(), 1350, 0.01);
}

}  // namespace
