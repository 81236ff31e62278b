#pragma once
// Lays its active children out in a grid of equal cells.
//
// Rules:
// - Each active child becomes a rectangle of `cellSize`, anchored at the grid's top-left
//   corner; its position is set, its scale and rotation are left alone. Inactive children
//   are skipped and take no cell.
// - Cells are filled from `startCorner`, first along `startAxis`: Horizontal fills a row
//   before starting the next one, Vertical a column.
// - `constraint` fixes the number of columns or rows (`constraintCount`); Flexible fits as
//   many cells along the start axis as the rectangle's width (or height) allows.
// - The cells as a block sit inside the padding by `childAlignment` (UpperLeft: against the
//   top-left padding corner).
// - The layout runs when the grid is enabled, after every frame's updates (LateUpdate) and
//   whenever SetLayoutNow() is called, so children added or switched during a frame are in
//   place before it is drawn.
#include <glm/vec2.hpp>

#include "platform/Canvas.h"
#include "platform/Component.h"

namespace platform {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayoutGroup : public Component {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    RectOffset padding;
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f, 0.0f};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Places every active child now.
    void SetLayoutNow();

    void OnEnable() override;
    void LateUpdate() override;

private:
    glm::ivec2 CellCounts(int childCount) const;
};

}  // namespace platform
