/*
 * Supplies the cell geometry for one-line lists and grids in either direction, treating x and y
 * alike through AxisValues. OnPropChanged fits both axes and stores the counts, gaps and starting
 * points; item positions, content length, the visible range and snapping are then computed from
 * those stored values. They are valid only after that first fit, which is why GoToItem goes
 * through FirstEnable. An index splits into a line along the scroll and a cell across it.
 */
#include "game/ui/lists/FastListUI_Cells.h"

#include <algorithm>

namespace game {

using engine::Vector2;

FastListUI_Cells::FastListUI_Cells(bool vertical, Fit fitX, Fit fitY)
    : vertical_(vertical), fitX_(fitX), fitY_(fitY) {
    // Across the scroll there is always a cell, even before the first layout.
    (vertical ? countH : countV) = 1;
}

// In the order of AxisValues' members.
FastListUI_Cells::AxisValues FastListUI_Cells::X() const {
    return {fitX_, cellWidth, gapH,        distributedH,  countH,        gapH2,
            left,  startX,    _viewSize.x, _padding.left, _padding.right};
}

FastListUI_Cells::AxisValues FastListUI_Cells::Y() const {
    return {fitY_, cellHeight, gapV,        distributedV, countV,         gapV2,
            top,   startY,     _viewSize.y, _padding.top, _padding.bottom};
}

void FastListUI_Cells::InitContent() {
    // The content is pinned at its starting edge, so it grows away from it and position zero shows
    // the first line.
    InitContentAt(vertical_ ? Vector2{0.5f, 1} : Vector2{0, 0.5f});
}

void FastListUI_Cells::InitItem(ListViewItem* item) {
    // A spanning cell is centred across the view; grid cells are placed from the top left.
    InitItemAt(item, {fitX_ == Fit::Span ? 0.5f : 0, fitY_ == Fit::Span ? 0.5f : 1});
}

void FastListUI_Cells::SetCellSize() {
    // A spanning cell takes its size from the view, so this must run again whenever the view or
    // the padding changes.
    cellSize_ = {fitX_ == Fit::Span ? _viewSize.x - _padding.horizontal() : cellWidth,
                 fitY_ == Fit::Span ? _viewSize.y - _padding.vertical() : cellHeight};
}

listmath::Axis FastListUI_Cells::FitAxis(const AxisValues& a) {
    switch (a.fit) {
    case Fit::Span:
        return {.count = 1, .gap = 0, .start = a.padStart};
    case Fit::Even:
        return listmath::Even(a.view, a.padStart, a.padEnd, a.gap, a.cell);
    case Fit::Chosen:
        // A fixed-gap grid too narrow for one column still gets one, as the spread grid does.
        return a.distributed ? listmath::Even(a.view, a.padStart, a.padEnd, a.gap, a.cell)
                             : listmath::Fixed(a.view, a.padStart, a.padEnd, a.gap, a.cell);
    case Fit::Scroll:
        break;
    }
    return listmath::Scrolling(a.distributed, a.view, a.padStart, a.padEnd, a.gap, a.cell);
}

void FastListUI_Cells::OnPropChanged() {
    // The base goes first: it clears rePos and refreshes the view size and padding that the fit
    // below reads.
    FastListUI::OnPropChanged();
    bool changed = !laidOut_;
    laidOut_ = true;
    if (cellWidth != seenCell_[0] || cellHeight != seenCell_[1]) {
        seenCell_[0] = cellWidth;
        seenCell_[1] = cellHeight;
        SetCellSize();
        rePos = true;
    }
    if (gapH != seenGap_[0] || gapV != seenGap_[1] || distributedH != seenDistributed_[0] ||
        distributedV != seenDistributed_[1] || alignToItem != seenAlign_) {
        seenGap_[0] = gapH;
        seenGap_[1] = gapV;
        seenDistributed_[0] = distributedH;
        seenDistributed_[1] = distributedV;
        seenAlign_ = alignToItem;
        rePos = true;
    }
    // The first call goes on even when the settings equal the remembered defaults, since nothing
    // has been fitted yet.
    if (!changed && !rePos) return;
    // Makes the pass recompute the content length although the number of elements is the same.
    dnum = -1;
    auto store = [](const AxisValues& values, int& count, float& gap, float& start, float& centre) {
        listmath::Axis a = FitAxis(values);
        count = a.count;
        gap = a.gap;
        start = a.start;
        // A spanning cell sits in the middle of the view less the padding.
        centre = values.fit == Fit::Span ? (values.padStart - values.padEnd) / 2 : start + values.cell / 2;
    };
    // Despite their names, startX and startY receive the centre of the first cell; left and top
    // receive its edge. For a spanning cell the centre is an offset from the middle of the view:
    // paddings of 30 and 10 give 10.
    store(X(), countH, gapH2, left, startX);
    store(Y(), countV, gapV2, top, startY);
    // A new fit can leave the content between two lines, so a snap is requested.
    if (alignToItem) aligning_ = true;
}

int FastListUI_Cells::RowCount() const {
    int across = Across().count;
    // A part-filled last line counts as a line: 10 elements at 3 across make 4. A dnum of -1
    // counts as empty.
    return across > 0 ? listmath::CeilDiv(std::max(0, dnum), across) : 0;
}

Vector2 FastListUI_Cells::GetItemPos(int idx) const {
    const AxisValues along = Along(), across = Across();
    int n = across.count;
    int line = n > 0 ? idx / n : 0, cell = n > 0 ? idx % n : 0;
    float onAlong = along.centre + along.step() * line, onAcross = across.centre + across.step() * cell;
    // x grows to the right, y downwards through the content.
    return vertical_ ? Vector2{onAcross, -onAlong} : Vector2{onAlong, -onAcross};
}

FastListUI::LineAxis FastListUI_Cells::Lines() const {
    const AxisValues along = Along();
    return {.vertical = vertical_,
            .step = along.step(),
            .lines = RowCount(),
            .inView = along.count,
            .distributed = along.distributed,
            .gap = along.gapInForce,
            .padStart = along.padStart,
            .padEnd = along.padEnd};
}

bool FastListUI_Cells::SetContenSize() {
    return ApplyLinesLength(Lines());
}

void FastListUI_Cells::GetIdxInView(int& first, int& last) {
    first = 0;
    last = -1;
    int n = Across().count;
    const AxisValues along = Along();
    if (dnum <= 0 || along.step() <= 0 || n <= 0) return;
    int line = FirstLineInView(Lines());
    // When the content is scrolled past the data, first becomes dnum and last dnum - 1, which is
    // an empty range.
    first = std::min(line * n, dnum);
    last = std::min(n * (line + along.count + 1) - 1, dnum - 1);
}

void FastListUI_Cells::DoAligning() {
    if (!alignToItem) {
        // A drag's end raises the flag whether or not snapping is on, so it is dropped here.
        aligning_ = false;
        return;
    }
    SnapToLine(Lines());
}

void FastListUI_Cells::GoToItem(int idx, bool tween) {
    if (DataCount() == 0) return;
    // Lays out a list that was not enabled before, so that the counts and steps used below exist;
    // later calls return at once.
    FirstEnable();
    int n = Across().count;
    if (n <= 0) return;
    ScrollToLine(Lines(), idx / n, tween);
}

} // namespace game
