/*
 * Works out a grid from the constraint and the number of participating children, then writes each
 * child's anchors, size and local position. OnEnable and LateUpdate both run SetLayoutNow, which
 * gathers the children afresh, asks CellCounts for columns and rows, and places the block by
 * padding and alignment. Sibling order decides which child gets which cell.
 */
#include "platform/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/GameObject.h"

namespace platform {
namespace {

// Rounds up so that a partly filled line counts: 7 children in lines of 3 give (7 + 2) / 3 = 3.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }

// How many cells of `cell` + `gap` fit in `available` (at least one).
int CellsThatFit(float available, float cell, float gap) {
    const float pitch = cell + gap;
    if (pitch <= 0.0f) return 1;
    // No gap follows the last cell, so one gap is added to the room: 320 wide with cells of 100
    // and a gap of 10 gives 330 / 110 = 3. The 0.001 keeps a rounding error from losing a cell
    // that just fits.
    return std::max(1, static_cast<int>(std::floor((available + gap + 0.001f) / pitch)));
}

}  // namespace

void GridLayoutGroup::OnEnable() { SetLayoutNow(); }

void GridLayoutGroup::LateUpdate() { SetLayoutNow(); }

// Columns and rows of the whole grid for `childCount` cells.
glm::ivec2 GridLayoutGroup::CellCounts(int childCount) const {
    const int fixed = std::max(1, constraintCount);
    const Rect r = transform().rect();
    glm::ivec2 counts{1, 1};
    switch (constraint) {
        case Constraint::FixedColumnCount: counts = {fixed, CeilDiv(childCount, fixed)}; break;
        case Constraint::FixedRowCount: counts = {CeilDiv(childCount, fixed), fixed}; break;
        case Constraint::Flexible:
            counts = {CellsThatFit(r.width - padding.left - padding.right, cellSize.x, spacing.x),
                      CellsThatFit(r.height - padding.top - padding.bottom, cellSize.y, spacing.y)};
            break;
    }
    // Along the start axis a line holds its count; across it there are only as many lines as
    // the children fill.
    if (startAxis == Axis::Horizontal) {
        // With 10 children and room for 4 by 5 cells, this gives 4 columns and CeilDiv(10, 4) = 3
        // rows; counting the two empty rows would shift an aligned block.
        counts.x = std::clamp(counts.x, 1, std::max(1, childCount));
        counts.y = std::clamp(counts.y, 1, std::max(1, CeilDiv(childCount, counts.x)));
    } else {
        counts.y = std::clamp(counts.y, 1, std::max(1, childCount));
        counts.x = std::clamp(counts.x, 1, std::max(1, CeilDiv(childCount, counts.y)));
    }
    return counts;
}

void GridLayoutGroup::SetLayoutNow() {
    std::vector<GameObject*> children;
    for (int i = 0; i < gameObject().childCount(); ++i) {
        GameObject* child = gameObject().GetChild(i);
        // A destroyed object stays in the tree until the frame ends, so without this test it would
        // still take up a cell.
        if (child->activeSelf() && !child->destroyRequested()) children.push_back(child);
    }
    if (children.empty()) return;
    const int n = static_cast<int>(children.size());
    const glm::ivec2 counts = CellCounts(n);
    const int perLine = startAxis == Axis::Horizontal ? counts.x : counts.y;

    // Where the block of cells starts, measured from the rectangle's top-left corner.
    const Rect r = transform().rect();
    const glm::vec2 block{counts.x * cellSize.x + (counts.x - 1) * spacing.x,
                          counts.y * cellSize.y + (counts.y - 1) * spacing.y};
    const glm::vec2 surplus{r.width - padding.left - padding.right - block.x,
                            r.height - padding.top - padding.bottom - block.y};
    const float startX = padding.left + surplus.x * HorizontalFraction(childAlignment);
    // The fraction counts from the bottom but startY is measured down from the top, hence the
    // inversion.
    const float startY = padding.top + surplus.y * (1.0f - VerticalFraction(childAlignment));
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

    for (int i = 0; i < n; ++i) {
        int column = startAxis == Axis::Horizontal ? i % perLine : i / perLine;
        int row = startAxis == Axis::Horizontal ? i / perLine : i % perLine;
        // Mirrors the index within the grid: of 3 columns, column 0 becomes 2.
        if (fromRight) column = counts.x - 1 - column;
        if (fromBottom) row = counts.y - 1 - row;
        const float left = r.x + startX + column * (cellSize.x + spacing.x);
        const float top = r.y + r.height - startY - row * (cellSize.y + spacing.y);

        Transform& t = children[static_cast<std::size_t>(i)]->transform();
        t.isRect = true;
        t.anchorMin = t.anchorMax = glm::vec2(0.0f, 1.0f);
        t.sizeDelta = cellSize;
        // The position is that of the child's pivot, not its corner: pivot 0.5 in a cell 100 wide
        // lies 50 right of the left edge.
        t.localPosition.x = left + cellSize.x * t.pivot.x;
        t.localPosition.y = top - cellSize.y + cellSize.y * t.pivot.y;
    }
}

}  // namespace platform
