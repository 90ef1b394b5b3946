#include "game/ui/FastListUI_VList.h"

#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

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
    cellSize_ = {ViewSize().x - _padding.horizontal(), cellHeight};
}

void FastListUI_VList::OnPropChanged() {
    FastListUI::OnPropChanged();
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
    dnum = -1;
    float H = ViewSize().y;
    listmath::Axis a = distributed ? listmath::Distributed(H, _padding.top, _padding.bottom, gapV, cellHeight)
                                   : listmath::Plain(H, _padding.top, gapV, cellHeight);
    countV = a.count;
    gapV2 = a.gap;
    top = a.start;
    startY = top + cellHeight / 2;
    if (alignToItem) aligning_ = true;
}

Vector2 FastListUI_VList::GetItemPos(int idx) const {
    return {(_padding.left - _padding.right) / 2, -(startY + Step() * idx)};
}

bool FastListUI_VList::SetContenSize() {
    float L = Step() * std::max(0, dnum);
    if (!distributed) L += -gapV2 + _padding.vertical();
    return ApplyContentLength(L, true);
}

void FastListUI_VList::GetIdxInView(int& first, int& last) {
    first = 0;
    last = -1;
    if (dnum <= 0 || Step() <= 0) return;
    first = std::max(0, listmath::FloorDiv(content->anchoredPosition.y - _padding.top, Step()));
    last = std::min(first + countV, dnum - 1);
}

void FastListUI_VList::DoAligning() {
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
    float V = distributed ? ViewSize().y : ViewSize().y + gapV2 - _padding.bottom;
    int m = dnum - listmath::CeilDiv(V, S);
    t = std::max(0, std::min(m, t));
    AnimateContentTo({0, S * t}, kScrollSeconds);
}

void FastListUI_VList::GoToItem(int idx, bool tween) {
    if (DataCount() == 0) return;
    FirstEnable();
    float S = Step();
    if (S <= 0) return;
    float pos = content->anchoredPosition.y;
    float view = ViewSize().y;
    int k = idx;
    int a = listmath::FloorDiv(pos, S), b = listmath::FloorDiv(pos + view, S);
    if (a < k && k < b) return;
    if (k >= b) k = k - countV + 1 + (distributed ? 0 : 1);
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
