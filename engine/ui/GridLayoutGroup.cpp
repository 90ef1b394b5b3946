/*
 * Lays children out in equal cells in two phases: the CalculateLayoutInput methods report the size
 * the grid wants, and the SetLayout methods size and place the children. The horizontal step has
 * to come first, because a Flexible grid derives its rows from the width the rectangle has by
 * then. The children's own preferred sizes play no part in this.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

namespace {

// Rounds up for a non-negative count: 7 children in 3 columns give 2 + 1 = 3 rows.
int CeilDiv(int a, int b) {
    return b <= 0 ? a : a / b + (a % b != 0 ? 1 : 0);
}

// How many cells of `cell` with `gap` between them fit in `space`; at least one.
int CellsThatFit(float space, float cell, float gap) {
    // INT_MAX means no limit and avoids a division by zero; SetLayoutVertical clamps it to the
    // child count before multiplying.
    if (cell + gap <= 0) return INT_MAX;
    // N cells need only N - 1 gaps, hence the extra gap: space 320, cell 100 and gap 10 give 330 /
    // 110 = 3. The 0.001 keeps rounding from losing a cell that fits exactly.
    return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
}

} // namespace

void GridLayoutGroup::Fields(FieldVisitor& v) {
    LayoutGroup::Fields(v);
    v.Field("cellSize", cellSize);
    v.Field("spacing", spacing);
    v.Enum("startCorner", startCorner, {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"});
    v.Enum("startAxis", startAxis, {"Horizontal", "Vertical"});
    v.Enum("constraint", constraint, {"Flexible", "FixedColumnCount", "FixedRowCount"});
    v.Field("constraintCount", constraintCount);
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    int n = static_cast<int>(RectChildren().size());
    int minColumns = 1, preferredColumns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = Count();
    } else if (constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(n, Count());
    } else {
        // A flexible grid prefers a roughly square shape, 4 columns for 10 children, but can
        // shrink to one column.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    }
    float step = cellSize.x + spacing.x;
    // One spacing comes off because no gap follows the last column.
    SetLayoutInputForAxis(padding.horizontal() + step * minColumns - spacing.x,
                          padding.horizontal() + step * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(RectChildren().size());
    int minRows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(n, Count());
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = Count();
    } else {
        float width = transform()->rect().width;
        int columns = CellsThatFit(width - padding.horizontal(), cellSize.x, spacing.x);
        minRows = CeilDiv(n, columns);
    }
    float size = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(size, size, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    FitSelf(0);
    // Widths first, so that what the children hold can wrap to them before the heights are asked.
    for (RectTransform* child : RectChildren()) {
        // With both anchors at one point, sizeDelta is the plain size.
        child->anchorMin = child->anchorMax = {0, 1};
        child->sizeDelta.x = cellSize.x;
    }
}

void GridLayoutGroup::SetLayoutVertical() {
    FitSelf(1);
    auto children = RectChildren();
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    Rect r = transform()->rect();

    int columns = 1, rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = Count();
        rows = CeilDiv(n, columns);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = Count();
        columns = CeilDiv(n, rows);
    } else {
        columns = CellsThatFit(r.width - padding.horizontal(), cellSize.x, spacing.x);
        rows = CellsThatFit(r.height - padding.vertical(), cellSize.y, spacing.y);
    }

    int perLine, usedColumns, usedRows;
    if (startAxis == Axis::Horizontal) {
        perLine = std::max(1, columns);
        // The used counts leave out empty lines, so the block is measured by what it holds: 5
        // children where 3 columns and 4 rows fit use 3 columns and CeilDiv(5, 3) = 2 rows.
        usedColumns = std::clamp(columns, 1, n);
        usedRows = std::clamp(rows, 1, CeilDiv(n, perLine));
    } else {
        perLine = std::max(1, rows);
        usedRows = std::clamp(rows, 1, n);
        usedColumns = std::clamp(columns, 1, CeilDiv(n, perLine));
    }

    Vector2 required{usedColumns * cellSize.x + (usedColumns - 1) * spacing.x,
                     usedRows * cellSize.y + (usedRows - 1) * spacing.y};
    Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

    for (int i = 0; i < n; ++i) {
        int x, y;
        if (startAxis == Axis::Horizontal) {
            x = i % perLine;
            y = i / perLine;
        } else {
            x = i / perLine;
            y = i % perLine;
        }
        // Mirrors the index inside the used block: with 3 used columns, 0 becomes 2.
        if (fromRight) x = usedColumns - 1 - x;
        if (fromBottom) y = usedRows - 1 - y;
        SetChildAlongAxis(children[i], 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
        SetChildAlongAxis(children[i], 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

} // namespace engine
