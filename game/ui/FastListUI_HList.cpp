/*
 * Supplies the geometry of a single row to the shared list code. OnPropChanged turns the settings
 * into a start offset, a gap and a count of cells in view. Positions, the visible range, snapping
 * and jumps are then worked out from these, mostly through the LineAxis that Lines builds.
 */
#include "game/ui/FastListUI_HList.h"

#include <algorithm>

namespace game {

using engine::Vector2;

void FastListUI_HList::Fields(engine::FieldVisitor& v) {
    FastListUI::Fields(v);
    v.Field("cellWidth", cellWidth);
    v.Field("gapH", gapH);
    v.Field("distributed", distributed);
    v.Field("alignToItem", alignToItem);
}

void FastListUI_HList::InitContent() {
    InitContentAt({0, 0.5f});
}

void FastListUI_HList::InitItem(ListViewItem* item) {
    InitItemAt(item, {0, 0.5f});
}

void FastListUI_HList::SetCellSize() {
    cellSize_ = {cellWidth, ViewSize().y - _padding.vertical()};
}

void FastListUI_HList::OnPropChanged() {
    FastListUI::OnPropChanged();
    // True on the first call only, so the first layout runs even if no setting differs from its
    // copy.
    bool changed = !copied_;
    copied_ = true;
    if (cellWidth != _cellWidth) {
        _cellWidth = cellWidth;
        SetCellSize();
        rePos = true;
    }
    if (gapH != _gapH || distributed != _distributed || alignToItem != _alignToItem) {
        _gapH = gapH;
        _distributed = distributed;
        _alignToItem = alignToItem;
        rePos = true;
    }
    if (!changed && !rePos) return;
    // Until dnum is set again, Lines reports no lines and GetIdxInView an empty range.
    dnum = -1;
    float W = ViewSize().x;
    listmath::Axis a = listmath::Scrolling(distributed, W, _padding.left, _padding.right, gapH, cellWidth);
    countH = a.count;
    gapH2 = a.gap;
    left = a.start;
    // Half a cell past the start: left 10 and width 100 give 60, and with a gap of 4 item 2 sits
    // at 268.
    startX = left + cellWidth / 2;
    if (alignToItem) aligning_ = true;
}

Vector2 FastListUI_HList::GetItemPos(int idx) const {
    // Uneven padding shifts the row off the middle: top 20 and bottom 10 give y -5.
    return {startX + Step() * idx, -(_padding.top - _padding.bottom) / 2};
}

FastListUI::LineAxis FastListUI_HList::Lines() const {
    return {.vertical = false, .step = Step(), .lines = std::max(0, dnum), .inView = countH,
            .distributed = distributed, .gap = gapH2, .padStart = _padding.left, .padEnd = _padding.right};
}

bool FastListUI_HList::SetContenSize() {
    return ApplyLinesLength(Lines());
}

void FastListUI_HList::GetIdxInView(int& first, int& last) {
    first = 0;
    last = -1;
    if (dnum <= 0 || Step() <= 0) return;
    first = FirstLineInView(Lines());
    // One cell more than countH, since a scrolled row can show a part cell at both ends: first 3
    // and countH 5 give 3 to 8.
    last = std::min(first + countH, dnum - 1);
}

void FastListUI_HList::DoAligning() {
    if (!alignToItem) {
        aligning_ = false;
        return;
    }
    SnapToLine(Lines());
}

void FastListUI_HList::GoToItem(int idx, bool tween) {
    if (DataCount() == 0) return;
    FirstEnable();
    ScrollToLine(Lines(), idx, tween);
}

} // namespace game
