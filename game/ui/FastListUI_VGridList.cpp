#include "game/ui/FastListUI_VGridList.h"

#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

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
    dnum = -1;
    Vector2 view = ViewSize();
    // A fixed-gap grid too narrow for one column still gets one, as the spread grid does.
    listmath::Axis h = distributedH ? listmath::Even(view.x, _padding.left, _padding.right, gapH, cellWidth)
                                    : listmath::Fixed(view.x, _padding.left, _padding.right, gapH, cellWidth);
    countH = h.count;
    gapH2 = h.gap;
    left = h.start;
    startX = left + cellWidth / 2;
    listmath::Axis v = distributedV ? listmath::Distributed(view.y, _padding.top, _padding.bottom, gapV, cellHeight)
                                    : listmath::Plain(view.y, _padding.top, gapV, cellHeight);
    countV = v.count;
    gapV2 = v.gap;
    top = v.start;
    startY = top + cellHeight / 2;
    if (alignToItem) aligning_ = true;
}

int FastListUI_VGridList::RowCount() const {
    return countH > 0 ? listmath::CeilDiv(std::max(0, dnum), countH) : 0;
}

Vector2 FastListUI_VGridList::GetItemPos(int idx) const {
    int c = countH > 0 ? idx % countH : 0, r = countH > 0 ? idx / countH : 0;
    return {startX + (cellWidth + gapH2) * c, -(startY + Step() * r)};
}

bool FastListUI_VGridList::SetContenSize() {
    int rows = RowCount();
    float L = distributedV ? Step() * rows : _padding.vertical() + Step() * rows - gapV2;
    return ApplyContentLength(L, true);
}

void FastListUI_VGridList::GetIdxInView(int& first, int& last) {
    first = 0;
    last = -1;
    if (dnum <= 0 || Step() <= 0 || countH <= 0) return;
    int f = std::max(0, listmath::FloorDiv(content->anchoredPosition.y - _padding.top, Step()));
    first = std::min(f * countH, dnum);
    last = std::min(countH * (f + countV + 1) - 1, dnum - 1);
}

void FastListUI_VGridList::DoAligning() {
    if (!alignToItem) {
        aligning_ = false;
        return;
    }
    if (!scrollRect || std::abs(scrollRect->velocity.y) >= kAlignSpeed) return;
    aligning_ = false;
    SetUnrestricted();
    float S = Step();
    if (S <= 0) return;
    float pos = content->anchoredPosition.y;
    int t = listmath::FloorDiv(pos, S) + (scrollRect->velocity.y > 0 ? 1 : 0);
    float V = distributedV ? ViewSize().y : ViewSize().y + gapV2 - _padding.bottom;
    int m = RowCount() - listmath::CeilDiv(V, S);
    t = std::max(0, std::min(m, t));
    AnimateContentTo({0, S * t}, kScrollSeconds);
}

void FastListUI_VGridList::GoToItem(int idx, bool tween) {
    if (DataCount() == 0) return;
    FirstEnable();
    float S = Step();
    if (S <= 0 || countH <= 0) return;
    float pos = content->anchoredPosition.y;
    float view = ViewSize().y;
    int k = idx / countH;
    int a = listmath::FloorDiv(pos, S), b = listmath::FloorDiv(pos + view, S);
    if (a < k && k < b) return;
    if (k >= b) k = k - countV + 1 + (distributedV ? 0 : 1);
    float maxOffset = std::max(0.f, content->sizeDelta.y - view);
    Vector2 target{0, std::clamp(S * k, 0.f, maxOffset)};
    if (tween) {
        AnimateContentTo(target, kScrollSeconds);
    } else {
        content->anchoredPosition = target;
        PerFramePass();
    }
}

} // namespace game
