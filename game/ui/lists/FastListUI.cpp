/*
 * Shows a long data list through a small set of item objects that are rebound as the content
 * scrolls. After the first enable PerFramePass drives it: it takes up layout changes, resizes the
 * content when the element count differs from dnum, asks the layout for the index range in view,
 * pools what fell outside and binds the rest. Drags and go-to calls move the content or raise
 * aligning_, and a pass then catches up. The listmath helpers turn view, padding, gap and cell
 * sizes into the counts and offsets the layouts use.
 */
#include "game/ui/lists/FastListUI.h"

#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace game {

using engine::Vector2;

namespace listmath {

namespace {
int ToIndex(double v) {
    // NaN and infinity must go first: clamp would let NaN through, and casting it to int is
    // undefined.
    if (!std::isfinite(v)) return 0;
    // Far beyond any list: keep it clear of int overflow in the callers' arithmetic.
    constexpr double kLimit = INT_MAX / 4;
    return static_cast<int>(std::clamp(v, -kLimit, kLimit));
}
} // namespace

int FloorDiv(double a, double b) {
    // Negated so that a NaN pitch is caught along with zero and negative ones.
    if (!(b > 0)) return 0;
    return ToIndex(std::floor(a / b));
}

int CeilDiv(double a, double b) {
    if (!(b > 0)) return 0;
    return ToIndex(std::ceil(a / b));
}

Axis Even(float view, float padStart, float padEnd, float gap, float cell) {
    Axis a;
    float inner = view - padStart - padEnd;
    // n cells take n * cell + (n - 1) * gap, so one gap is added to the room before dividing. With
    // 350 of room, a gap of 10 and cells of 100, 360 / 110 gives 3 cells, and the 50 left over
    // becomes two gaps of 25.
    a.count = std::max(1, FloorDiv(inner + gap, gap + cell));
    if (a.count != 1) {
        a.gap = (inner - cell * a.count) / (a.count - 1);
        a.start = padStart;
    } else {
        a.gap = 0;
        a.start = padStart + inner / 2 - cell / 2;
    }
    return a;
}

Axis Fixed(float view, float padStart, float padEnd, float gap, float cell) {
    Axis a;
    a.gap = gap;
    a.start = padStart;
    a.count = std::max(1, FloorDiv(view - padStart - padEnd + gap, gap + cell));
    return a;
}

Axis Distributed(float view, float padStart, float padEnd, float gap, float cell) {
    Axis a;
    // Each slot carries half a gap on either side of its cell, so the paddings count double here.
    // With a view of 500, no padding, a gap of 20 and cells of 100, the slot is 120 and 4 cells
    // fit; the gap becomes 25 and the first cell starts at 12.5. Four steps of 125 then fill the
    // view exactly.
    float slot = cell + std::max({gap, 2 * padStart, 2 * padEnd});
    a.count = std::max(1, FloorDiv(view - padStart - padEnd, slot));
    a.gap = (view - cell * a.count) / a.count;
    a.start = a.gap / 2;
    return a;
}

Axis Plain(float view, float padStart, float gap, float cell) {
    Axis a;
    a.gap = gap;
    a.start = padStart;
    // A view of 500 with a gap of 10 and cells of 100 gives 510 / 110, rounded up to 5. The tiny
    // term matters when view + gap is zero: it turns a count of 0 into 1.
    a.count = CeilDiv(view + gap + std::numeric_limits<float>::denorm_min(), cell + gap);
    return a;
}

Axis Scrolling(bool distributed, float view, float padStart, float padEnd, float gap, float cell) {
    return distributed ? Distributed(view, padStart, padEnd, gap, cell) : Plain(view, padStart, gap, cell);
}

} // namespace listmath

void FastListUI::Fields(engine::FieldVisitor& v) {
    v.Field("itemSeed", itemSeed);
    v.Field("scrollRect", scrollRect);
    v.Field("poolRoot", poolRoot);
    v.Field("content", content);
    v.Field("viewport", viewport);
    v.Field("scrollbar", scrollbar);
    v.Field("paddingLeft", padding.left);
    v.Field("paddingRight", padding.right);
    v.Field("paddingTop", padding.top);
    v.Field("paddingBottom", padding.bottom);
    v.Field("useScrollbar", useScrollbar);
    v.Field("autoHideScrollbar", autoHideScrollbar);
}

// Live items stay bound to the old elements until a pass runs, so a started list runs one at once.
// Preloading begins again from the first element.
void FastListUI::SetDataSource(std::optional<ListData> data) {
    dataSource_ = std::move(data);
    preloadIdx_ = 0;
    preload_ = true;
    if (started_) PerFramePass();
}

void FastListUI::Refresh() {
    // After the data shrinks, items_ can hold indices past its end until the next pass, hence the
    // range check.
    for (auto& [idx, item] : items_)
        if (item && idx < DataCount()) item->SetData((*dataSource_)[static_cast<size_t>(idx)]);
}

void FastListUI::GoToItem(const ListObjectPtr& item, bool tween) {
    if (!dataSource_) return;
    auto it = std::find(dataSource_->begin(), dataSource_->end(), item);
    if (it == dataSource_->end()) return;
    GoToItem(static_cast<int>(it - dataSource_->begin()), tween);
}

bool FastListUI::GetItem(int idx, ListViewItem*& item) {
    // A dead handle counts as no item, so the index gets a new one and the entry is overwritten
    // below.
    if (auto it = items_.find(idx); it != items_.end() && it->second) {
        item = it->second.Get();
        return false;
    }
    if (poolRoot->gameObject()->childCount() == 0) {
        engine::GameObject* clone = engine::Instantiate(itemSeed->gameObject(), content->gameObject(), false);
        item = clone->GetComponent<ListViewItem>();
        InitItem(item);
        clone->SetActive(true);
    } else {
        engine::GameObject* pool = poolRoot->gameObject();
        engine::GameObject* last = pool->GetChild(pool->childCount() - 1);
        // A pooled item keeps its anchors and its last data; InitItem ran when it was cloned and
        // is not repeated.
        item = last->GetComponent<ListViewItem>();
        last->SetParent(content->gameObject(), false);
    }
    item->gameObject()->SetName(itemSeed->gameObject()->name() + "_" + std::to_string(idx));
    items_[idx] = item;
    return true;
}

void FastListUI::DoItem(int idx) {
    ListViewItem* item = nullptr;
    bool fresh = GetItem(idx, item);
    // Scrolling moves the content, not the items, so an item already placed is left alone unless
    // the layout changed.
    if (fresh || rePos) {
        item->transform()->sizeDelta = cellSize_;
        item->transform()->anchoredPosition = GetItemPos(idx);
    }
    const ListObjectPtr& e = (*dataSource_)[static_cast<size_t>(idx)];
    auto* dirtyable = dynamic_cast<IListViewItemDataDirtyable*>(e.get());
    // Binding is skipped when the item already shows this very element, which includes one fresh
    // from the pool. An element changed in place must report itself dirty to be bound again.
    if (item->Data() == e && !(dirtyable && dirtyable->Dirty())) return;
    item->SetData(e);
    if (dirtyable) dirtyable->SetDirty(false);
}

void FastListUI::OnEnable() {
    FirstEnable();
}

void FastListUI::FirstEnable() {
    if (started_) return;
    // Set before the work below, so a second call returns at once. InitContent has to come before
    // the first pass, which sizes and positions the content.
    started_ = true;
    if (itemSeed) itemSeed->gameObject()->SetActive(false);
    // Without a pool of its own the list makes one, so that no item it lets go stays in view.
    if (!poolRoot) poolRoot = engine::GameObject::Create("Pool", gameObject())->transform();
    poolRoot->gameObject()->SetActive(false);
    InitContent();
    OnPropChanged();
    PerFramePass();
}

void FastListUI::LateUpdate() {
    if (started_) PerFramePass();
}

void FastListUI::OnPropChanged() {
    // Raised again below, or by an override, when the geometry changed in this pass; DoItem then
    // moves the live items too.
    rePos = false;
    if (viewport) {
        engine::Rect r = viewport->rect();
        Vector2 size{r.width, r.height};
        if (size != _viewSize) {
            // Stored before SetCellSize, because a layout may derive the cell from the view size.
            _viewSize = size;
            SetCellSize();
            rePos = true;
        }
    }
    if (padding != _padding) {
        _padding = padding;
        SetCellSize();
        rePos = true;
    }
    if (!scrollbar) return;
    if (useScrollbar && autoHideScrollbar) {
        // This runs each frame, so a new fade waits until the current one has ended; otherwise
        // fades would pile up and cut off the one that shows the bar.
        if (scrollbar->alpha > 0 && scrollBarTween.IsComplete())
            scrollBarTween.AddTween(engine::Tweens::Fade(scrollbar.Get(), 0.f, kBarHideSeconds));
    } else if (useScrollbar) {
        if (scrollbar->alpha < 1) {
            scrollBarTween.Kill();
            scrollbar->alpha = 1;
        }
    } else if (scrollbar->alpha > 0) {
        scrollBarTween.Kill();
        scrollbar->alpha = 0;
    }
}

void FastListUI::PoolItem(int idx) {
    auto it = items_.find(idx);
    if (it == items_.end()) return;
    if (ListViewItem* item = it->second.Get()) item->gameObject()->SetParent(poolRoot->gameObject(), false);
    items_.erase(it);
}

void FastListUI::PerFramePass() {
    if (!content || !itemSeed) return;
    OnPropChanged();
    // dnum is the count the content was last sized for. A layout sets it to -1 to force a resize,
    // as no real count equals that.
    if (DataCount() != dnum) {
        dnum = DataCount();
        bool scrolling = SetContenSize();
        if (scrollRect) scrollRect->SetEnabled(scrolling);
        if (!scrolling) {
            content->anchoredPosition = {0, 0};
            scrollBarTween.Kill();
            if (scrollbar) scrollbar->alpha = 0;
        }
    }
    int first = 0, last = -1;
    GetIdxInView(first, last);
    if (dnum <= 0) first = 0, last = -1;

    unused_.clear();
    // Indices are collected first because PoolItem erases from items_, which would break this
    // loop's iterator.
    for (auto& [idx, item] : items_)
        if (idx < first || idx > last || !item) unused_.push_back(idx);
    // Pooling comes before binding so that the items just released can be reused in the same pass.
    for (int idx : unused_)
        PoolItem(idx);
    for (int i = first; i <= last; ++i)
        DoItem(i);
    if (aligning_) DoAligning();

    // Binds one element outside the view per pass, spreading the cost over frames. With 0 to 4 in
    // view, element 5 is bound now; the next pass pools that item and can take it again for
    // element 6.
    if (preload_) {
        while (preloadIdx_ < dnum && items_.count(preloadIdx_)) ++preloadIdx_;
        if (preloadIdx_ < dnum) {
            DoItem(preloadIdx_);
            ++preloadIdx_;
        }
        if (preloadIdx_ >= dnum) {
            preload_ = false;
            preloadIdx_ = 0;
        }
    }
    rePos = false;
}

void FastListUI::OnBeginDrag(engine::PointerEventData&) {
    goTween.Kill();
    // A running snap or go-to had switched the scroll view to unrestricted movement, so the drag
    // puts the limits back.
    SetElastic();
    if (useScrollbar && autoHideScrollbar && scrollbar) {
        scrollBarTween.Kill();
        if (scrollRect && scrollRect->enabled())
            scrollBarTween.AddTween(engine::Tweens::Fade(scrollbar.Get(), 1.f, kBarShowSeconds));
    }
}

void FastListUI::OnEndDrag(engine::PointerEventData&) {
    bool scrolling = scrollRect && scrollRect->enabled();
    // The snap itself waits for a later pass in which the content has slowed down.
    if (scrolling) aligning_ = true;
    if (useScrollbar && autoHideScrollbar && scrollbar) {
        scrollBarTween.Kill();
        if (scrolling) scrollBarTween.AddTween(engine::Tweens::Fade(scrollbar.Get(), 0.f, kBarHideSeconds));
    }
}

bool FastListUI::ApplyContentLength(float length, bool vertical) {
    Vector2 view = _viewSize;
    float viewLength = vertical ? view.y : view.x;
    // Content shorter than the view is stretched to it: 300 in a view of 500 becomes 500, and
    // scrolling is off.
    length = std::max(length, viewLength);
    content->sizeDelta = vertical ? Vector2{view.x, length} : Vector2{length, view.y};
    bool scrolling = length > viewLength;
    if (scrollRect) scrollRect->SetEnabled(scrolling);
    if (!scrolling) content->anchoredPosition = {0, 0};
    return scrolling;
}

void FastListUI::AnimateContentTo(Vector2 target, float seconds) {
    // Elastic movement and leftover velocity would both pull against the animation, so they are
    // switched off first.
    SetUnrestricted();
    StopScrolling();
    goTween.Kill();
    // The completion callback holds a handle rather than the raw pointer, so it does nothing if
    // the list is gone by then.
    engine::Handle<FastListUI> self(this);
    goTween.AddTween(engine::Tweens::AnchorPos(content.Get(), target, seconds)
                         .SetEase(engine::Ease::OutQuint)
                         .OnComplete([self] {
                             if (self) self->SetElastic();
                         }));
}

void FastListUI::SetUnrestricted() {
    if (scrollRect) scrollRect->movementType = engine::ScrollRect::MovementType::Unrestricted;
}

void FastListUI::SetElastic() {
    if (scrollRect) scrollRect->movementType = engine::ScrollRect::MovementType::Elastic;
}

void FastListUI::StopScrolling() {
    if (scrollRect) scrollRect->StopMovement();
}

void FastListUI::InitContentAt(Vector2 anchorAndPivot) {
    content->anchorMin = content->anchorMax = content->pivot = anchorAndPivot;
    content->anchoredPosition = {0, 0};
    if (viewport) {
        engine::Rect r = viewport->rect();
        content->sizeDelta = {r.width, r.height};
    }
}

void FastListUI::InitItemAt(ListViewItem* item, Vector2 anchor) {
    auto* t = item->transform();
    t->anchorMin = t->anchorMax = anchor;
    // The pivot is the centre, so the positions from GetItemPos are cell centres.
    t->pivot = {0.5f, 0.5f};
    t->anchoredPosition = {0, 0};
    t->sizeDelta = cellSize_;
}

float FastListUI::ScrollOffset(bool vertical) const {
    // Scrolling forward moves vertical content up and horizontal content left, hence the opposite
    // signs.
    return vertical ? content->anchoredPosition.y : -content->anchoredPosition.x;
}

Vector2 FastListUI::PositionAt(bool vertical, float offset) {
    return vertical ? Vector2{0, offset} : Vector2{-offset, 0};
}

bool FastListUI::ApplyLinesLength(const LineAxis& a) {
    float L = a.step * a.lines;
    // step * lines counts a gap after the last line too. Ten lines of step 110 with a gap of 10
    // and paddings of 20 give 1100 - 10 + 40 = 1130. Distributed lines already include their end
    // margins.
    if (!a.distributed) L += -a.gap + (a.padStart + a.padEnd);
    return ApplyContentLength(L, a.vertical);
}

int FastListUI::FirstLineInView(const LineAxis& a) const {
    return std::max(0, listmath::FloorDiv(ScrollOffset(a.vertical) - a.padStart, a.step));
}

void FastListUI::SnapToLine(const LineAxis& a) {
    // Positive while the content moves towards its end.
    float speed = !scrollRect ? 0 : a.vertical ? scrollRect->velocity.y : -scrollRect->velocity.x;
    if (!scrollRect || std::abs(speed) >= kAlignSpeed) return;
    aligning_ = false;
    SetUnrestricted();
    float S = a.step;
    if (S <= 0) return;
    int t = listmath::FloorDiv(ScrollOffset(a.vertical), S) + (speed > 0 ? 1 : 0);
    float view = a.vertical ? _viewSize.y : _viewSize.x;
    float V = a.distributed ? view : view + a.gap - a.padEnd;
    int m = a.lines - listmath::CeilDiv(V, S);
    // m is negative when the lines do not fill the view, so the lower bound is applied last.
    t = std::max(0, std::min(m, t));
    AnimateContentTo(PositionAt(a.vertical, S * t), kScrollSeconds);
}

void FastListUI::ScrollToLine(const LineAxis& a, int line, bool tween) {
    float S = a.step;
    if (S <= 0) return;
    float pos = ScrollOffset(a.vertical);
    float view = a.vertical ? _viewSize.y : _viewSize.x;
    int k = line;
    int first = listmath::FloorDiv(pos, S), end = listmath::FloorDiv(pos + view, S);
    if (first < k && k < end) return;
    if (k >= end) k = k - a.inView + 1 + (a.distributed ? 0 : 1);
    float length = a.vertical ? content->sizeDelta.y : content->sizeDelta.x;
    float maxOffset = std::max(0.f, length - view);
    Vector2 target = PositionAt(a.vertical, std::clamp(S * k, 0.f, maxOffset));
    if (tween) {
        AnimateContentTo(target, kScrollSeconds);
    } else {
        content->anchoredPosition = target;
        // Binds the items at the new position before returning instead of waiting for LateUpdate.
        PerFramePass();
    }
}

} // namespace game
