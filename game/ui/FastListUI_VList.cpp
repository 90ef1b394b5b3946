/*
 * Supplies the geometry of a single column to the shared list code. A changed setting makes
 * OnPropChanged recompute the start offset, gap and count of cells in view. The other overrides
 * read those results, so they hold good only after a layout has run.
 */
#include "game/ui/FastListUI_VList.h"

#include <algorithm>

namespace game {

using engine::Vector2;

void FastListUI_VList::Fields(engine::FieldVisitor& v) {
    FastListUI::Fields(v);
    v.Field("cellHeight", cellHeight);
    v.Field("gapV", gapV);
    v.Field("distributed", distributed);
    v.Field("alignToItem", alignToItem);
}

void FastListUI_VList::InitContent() {
    InitContentAt({0.5f, 1});
}

void FastListUI_VList::InitItem(ListViewItem* item) {
    InitItemAt(item, {0.5f, 1});
}

void FastListUI_VList::SetCellSize() {
    // Cells take the full width left between the side paddings, so only their height is a setting.
    cellSize_ = {ViewSize().x - _padding.horizontal(), cellHeight};
}

void FastListUI_VList::OnPropChanged() {
    FastListUI::OnPropChanged();
    // Makes the first call lay out even when no setting differs from its copy.
    bool changed = !copied_;
    copied_ = true;
    if (cellHeight != _cellHeight) {
        _cellHeight = cellHeight;
        SetCellSize();
        rePos = true;
    }
    if (gapV != _gapV || distributed != _distributed || alignToItem != _alignToItem) {
        _gapV = gapV;
        _distributed = distributed;
        _alignToItem = alignToItem;
        rePos = true;
    }
    if (!changed && !rePos) return;
    // A negative count reads as an empty list in Lines and GetIdxInView until it is set again.
    dnum = -1;
    float H = ViewSize().y;
    listmath::Axis a = listmath::Scrolling(distributed, H, _padding.top, _padding.bottom, gapV, cellHeight);
    countV = a.count;
    gapV2 = a.gap;
    top = a.start;
    startY = top + cellHeight / 2;
    if (alignToItem) aligning_ = true;
}

Vector2 FastListUI_VList::GetItemPos(int idx) const {
    // Uneven side padding moves the column off centre: left 30 and right 10 give x 10. With startY
    // 50 and a step of 104, item 2 is at y -258.
    return {(_padding.left - _padding.right) / 2, -(startY + Step() * idx)};
}

FastListUI::LineAxis FastListUI_VList::Lines() const {
    return {.vertical = true, .step = Step(), .lines = std::max(0, dnum), .inView = countV,
            .distributed = distributed, .gap = gapV2, .padStart = _padding.top, .padEnd = _padding.bottom};
}

bool FastListUI_VList::SetContenSize() {
    return ApplyLinesLength(Lines());
}

void FastListUI_VList::GetIdxInView(int& first, int& last) {
    // With first 0 this is the empty range, returned when there are no items or the step is not
    // positive.
    first = 0;
    last = -1;
    if (dnum <= 0 || Step() <= 0) return;
    first = FirstLineInView(Lines());
    // One extra cell covers a part cell at each end: first 2 and countV 4 give 2 to 6.
    last = std::min(first + countV, dnum - 1);
}

void FastListUI_VList::DoAligning() {
    if (!alignToItem) {
        // Drops the request, so a list without alignment is not left waiting to snap.
        aligning_ = false;
        return;
    }
    SnapToLine(Lines());
}

void FastListUI_VList::GoToItem(int idx, bool tween) {
    if (DataCount() == 0) return;
    FirstEnable();
    ScrollToLine(Lines(), idx, tween);
}

} // namespace game
