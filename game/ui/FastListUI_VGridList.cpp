/*
 * Arranges items in rows of countH columns and scrolls by whole rows. OnPropChanged works out the
 * columns and the rows in view as two separate axes. Item indexes are turned into rows before they
 * reach the shared line code, so Lines, snapping and jumps count rows, while GetIdxInView turns
 * rows back into item indexes.
 */
#include "game/ui/FastListUI_VGridList.h"

#include <algorithm>

namespace game {

using engine::Vector2;

void FastListUI_VGridList::Fields(engine::FieldVisitor& v) {
    FastListUI::Fields(v);
    v.Field("cellWidth", cellWidth);
    v.Field("cellHeight", cellHeight);
    v.Field("gapH", gapH);
    v.Field("gapV", gapV);
    v.Field("distributedH", distributedH);
    v.Field("distributedV", distributedV);
    v.Field("alignToItem", alignToItem);
}

void FastListUI_VGridList::InitContent() {
    InitContentAt({0.5f, 1});
}

void FastListUI_VGridList::InitItem(ListViewItem* item) {
    InitItemAt(item, {0, 1});
}

void FastListUI_VGridList::SetCellSize() {
    cellSize_ = {cellWidth, cellHeight};
}

void FastListUI_VGridList::OnPropChanged() {
    FastListUI::OnPropChanged();
    bool changed = !copied_;
    copied_ = true;
    // A new cell size needs SetCellSize as well as new positions; gap and alignment changes below
    // need only the positions.
    if (cellWidth != _cellWidth || cellHeight != _cellHeight) {
        _cellWidth = cellWidth;
        _cellHeight = cellHeight;
        SetCellSize();
        rePos = true;
    }
    if (gapH != _gapH || gapV != _gapV || distributedH != _distributedH || distributedV != _distributedV ||
        alignToItem != _alignToItem) {
        _gapH = gapH;
        _gapV = gapV;
        _distributedH = distributedH;
        _distributedV = distributedV;
        _alignToItem = alignToItem;
        rePos = true;
    }
    if (!changed && !rePos) return;
    // Forgets the item count, so RowCount gives 0 until it is set again.
    dnum = -1;
    Vector2 view = ViewSize();
    // A fixed-gap grid too narrow for one column still gets one, as the spread grid does.
    listmath::Axis h = distributedH ? listmath::Even(view.x, _padding.left, _padding.right, gapH, cellWidth)
                                    : listmath::Fixed(view.x, _padding.left, _padding.right, gapH, cellWidth);
    countH = h.count;
    gapH2 = h.gap;
    left = h.start;
    // Half a cell in from the edge, as startY is below, so that item positions are measured to
    // cell centres.
    startX = left + cellWidth / 2;
    listmath::Axis v = listmath::Scrolling(distributedV, view.y, _padding.top, _padding.bottom, gapV, cellHeight);
    countV = v.count;
    gapV2 = v.gap;
    top = v.start;
    startY = top + cellHeight / 2;
    if (alignToItem) aligning_ = true;
}

int FastListUI_VGridList::RowCount() const {
    // Rounds up for a part-filled last row: 10 items in 4 columns make 3 rows.
    return countH > 0 ? listmath::CeilDiv(std::max(0, dnum), countH) : 0;
}

Vector2 FastListUI_VGridList::GetItemPos(int idx) const {
    // In 4 columns, index 9 is column 1, row 2. The row offset is negated because the content
    // hangs from its top edge.
    int c = countH > 0 ? idx % countH : 0, r = countH > 0 ? idx / countH : 0;
    return {startX + (cellWidth + gapH2) * c, -(startY + Step() * r)};
}

FastListUI::LineAxis FastListUI_VGridList::Lines() const {
    return {.vertical = true, .step = Step(), .lines = RowCount(), .inView = countV,
            .distributed = distributedV, .gap = gapV2, .padStart = _padding.top, .padEnd = _padding.bottom};
}

bool FastListUI_VGridList::SetContenSize() {
    return ApplyLinesLength(Lines());
}

void FastListUI_VGridList::GetIdxInView(int& first, int& last) {
    first = 0;
    last = -1;
    if (dnum <= 0 || Step() <= 0 || countH <= 0) return;
    int f = FirstLineInView(Lines());
    // Past the last row this is dnum while last is dnum - 1, which makes an empty range.
    first = std::min(f * countH, dnum);
    // Covers one row more than countV for part rows at both ends: 4 columns, f 2 and countV 3 give
    // items 8 to 23, cut at the last item.
    last = std::min(countH * (f + countV + 1) - 1, dnum - 1);
}

void FastListUI_VGridList::DoAligning() {
    if (!alignToItem) {
        aligning_ = false;
        return;
    }
    SnapToLine(Lines());
}

void FastListUI_VGridList::GoToItem(int idx, bool tween) {
    if (DataCount() == 0) return;
    FirstEnable();
    // Checked after FirstEnable and before the division that turns the item into its row.
    if (countH <= 0) return;
    ScrollToLine(Lines(), idx / countH, tween);
}

} // namespace game
