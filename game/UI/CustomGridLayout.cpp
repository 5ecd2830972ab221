/*
 * Lays out a grid in two passes: the horizontal pass fixes anchors and cell sizes, and the
 * vertical pass places the cells on both axes. Full lines share one start offset, while the last
 * line gets an offset measured from its own cell count.
 */
#include "game/UI/CustomGridLayout.h"

#include "platform/engine/ui/RectTransform.h"

namespace game {

void CustomGridLayout::SetLayoutHorizontal() {
    for (engine::ui::RectTransform* r : rectChildren()) {
        r->SetAnchors({0, 1}, {0, 1});
        r->SetSizeDelta(cellSize);
    }
}

void CustomGridLayout::SetLayoutVertical() {
    const auto& kids = rectChildren();
    const int n = static_cast<int>(kids.size());
    if (n == 0) return;
    const CellCounts c = ComputeCellCounts();
    // At least 1, since the index is divided by it below.
    const int m = std::max(1, c.cellsPerMainAxis);
    const bool horizontal = startAxis == StartAxis::Horizontal;
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;

    const engine::Vec2 required{c.actualColumns * cellSize.x + (c.actualColumns - 1) * spacing.x,
                                c.actualRows * cellSize.y + (c.actualRows - 1) * spacing.y};
    const engine::Vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};

    // Cells in the last line, a full line included: 7 cells at 3 per line give k = 1 and lastStart
    // = 6, while 6 cells give k = 3 and lastStart = 3.
    const int k = n % m == 0 ? m : n % m;
    const int lastStart = n - k;
    // The last line's own offset along the start axis, for k cells.
    const int axis = horizontal ? 0 : 1;
    const float cell = horizontal ? cellSize.x : cellSize.y;
    const float gap = horizontal ? spacing.x : spacing.y;
    const float lastOffset = GetStartOffset(axis, k * cell + (k - 1) * gap);

    for (int i = 0; i < n; ++i) {
        const int p = i % m, q = i / m;
        const bool last = i >= lastStart;
        // Mirroring happens inside the line: a short line mirrors over its own k cells.
        const int lineCount = last ? k : (horizontal ? c.actualColumns : c.actualRows);
        int col = horizontal ? p : q;
        int row = horizontal ? q : p;
        // With 8 cells at 3 per row the last row holds 2, so its first cell moves to column 1, not
        // 2; the offset already accounts for the missing cell.
        if (cornerX == 1) col = horizontal ? lineCount - 1 - col : c.actualColumns - 1 - col;
        if (cornerY == 1) row = horizontal ? c.actualRows - 1 - row : lineCount - 1 - row;
        float x = start.x, y = start.y;
        if (last) {
            if (horizontal)
                x = lastOffset;
            else
                y = lastOffset;
        }
        SetChildAlongAxis(kids[i], 0, x + (cellSize.x + spacing.x) * col, cellSize.x);
        SetChildAlongAxis(kids[i], 1, y + (cellSize.y + spacing.y) * row, cellSize.y);
    }
}

}  // namespace game
