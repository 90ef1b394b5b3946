#include "game/ui/FastListUI_HList.h"

#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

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
    dnum = -1;
    float W = ViewSize().x;
    listmath::Axis a = distributed ? listmath::Distributed(W, _padding.left, _padding.right, gapH, cellWidth)
                                   : listmath::Plain(W, _padding.left, gapH, cellWidth);
    countH = a.count;
    gapH2 = a.gap;
    left = a.start;
    startX = left + cellWidth / 2;
    if (alignToItem) aligning_ = true;
}

Vector2 FastListUI_HList::GetItemPos(int idx) const {
    return {startX + Step() * idx, -(_padding.top - _padding.bottom) / 2};
}

bool FastListUI_HList::SetContenSize() {
    float L = Step() * std::max(0, dnum);
    if (!distributed) L += -gapH2 + _padding.horizontal();
    return ApplyContentLength(L, false);
}

void FastListUI_HList::GetIdxInView(int& first, int& last) {
    first = 0;
    last = -1;
    if (dnum <= 0 || Step() <= 0) return;
    first = std::max(0, listmath::FloorDiv(-content->anchoredPosition.x - _padding.left, Step()));
    last = std::min(first + countH, dnum - 1);
}

void FastListUI_HList::DoAligning() {
    if (!alignToItem) {
        aligning_ = false;
        return;
    }
    if (!scrollRect || std::abs(scrollRect->velocity.x) >= kAlignSpeed) return;
    aligning_ = false;
    SetUnrestricted();
    float S = Step();
    if (S <= 0) return;
    float pos = -content->anchoredPosition.x;
    int t = listmath::FloorDiv(pos, S) + (scrollRect->velocity.x < 0 ? 1 : 0);
    float V = distributed ? ViewSize().x : ViewSize().x + gapH2 - _padding.right;
    int m = dnum - listmath::CeilDiv(V, S);
    t = std::max(0, std::min(m, t));
    AnimateContentTo({-S * t, 0}, kScrollSeconds);
}

void FastListUI_HList::GoToItem(int idx, bool tween) {
    if (DataCount() == 0) return;
    FirstEnable();
    float S = Step();
    if (S <= 0) return;
    float pos = -content->anchoredPosition.x;
    float view = ViewSize().x;
    int k = idx;
    int a = listmath::FloorDiv(pos, S), b = listmath::FloorDiv(pos + view, S);
    if (a < k && k < b) return;
    if (k >= b) k = k - countH + 1 + (distributed ? 0 : 1);
    float minX = std::min(0.f, view - content->sizeDelta.x);
    Vector2 target{std::clamp(-S * k, minX, 0.f), 0};
    if (tween) {
        AnimateContentTo(target, kScrollSeconds);
    } else {
        content->anchoredPosition = target;
        PerFramePass();
    }
}

} // namespace game
