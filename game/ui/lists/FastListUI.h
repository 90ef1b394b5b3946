#pragma once
// The recycling list view on a scroll view: one display item per data element, but only those
// in view (plus a small margin) exist; items leaving the view go to a pool and are bound again
// to other elements. It can snap to whole items or pages after a drag and scroll to an element.
// The four layouts derive from it through their shared cell geometry (FastListUI_Cells); the
// per-frame pass runs in LateUpdate.
//
// Pooled items stay active under `poolRoot`, which the list switches off at its first enable so
// that they neither draw nor take taps. Every division of the geometry is guarded: a zero count,
// size or pitch gives an empty range, never a crash.

#include "game/core/TweenHolder.h"
#include "game/ui/lists/ListViewItem.h"
#include "game/ui/lists/Padding.h"

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/ui/EventHandlers.h"

#include <map>
#include <optional>
#include <vector>

namespace engine {
class CanvasGroup;
class ScrollRect;
} // namespace engine

namespace game {

class FastListUI : public engine::Component, public engine::IBeginDragHandler, public engine::IEndDragHandler {
public:
    static constexpr float kAlignSpeed = 200;   // snapping waits while the content moves faster
    static constexpr float kScrollSeconds = 1;  // snap and go-to animations
    static constexpr float kBarShowSeconds = 0.1f;
    static constexpr float kBarHideSeconds = 1;

    engine::Handle<ListViewItem> itemSeed;
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::RectTransform> poolRoot;
    engine::Handle<engine::RectTransform> content;
    engine::Handle<engine::RectTransform> viewport;
    engine::Handle<engine::CanvasGroup> scrollbar;
    Padding padding;
    bool useScrollbar = false;
    bool autoHideScrollbar = false;

    void Fields(engine::FieldVisitor& v) override;

    const std::optional<ListData>& DataSource() const { return dataSource_; }
    void SetDataSource(std::optional<ListData> data);
    int DataCount() const { return dataSource_ ? static_cast<int>(dataSource_->size()) : 0; }
    // Binds every live item again, even to the element it already shows.
    void Refresh();
    // Scrolls to the element (found by identity); nothing when it is not in the data.
    void GoToItem(const ListObjectPtr& item, bool tween);
    virtual void GoToItem(int idx, bool tween) = 0;

    // True when the item was newly taken for this index.
    bool GetItem(int idx, ListViewItem*& item);
    void DoItem(int idx);

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnEnable() override;
    void LateUpdate() override;

    // Read-outs for tests and screens.
    const std::map<int, engine::Handle<ListViewItem>>& items() const { return items_; }
    engine::Vector2 cellSize() const { return cellSize_; }
    bool started() const { return started_; }
    bool aligning() const { return aligning_; }
    bool preloading() const { return preload_; }
    // The live range [first, last] for the current content position; last < first when empty.
    std::pair<int, int> IdxInView() {
        int first = 0, last = -1;
        GetIdxInView(first, last);
        return {first, last};
    }
    virtual engine::Vector2 GetItemPos(int idx) const = 0;

protected:
    // Runs once, at the first enable (also from the go-to operations of a list never enabled).
    void FirstEnable();
    virtual void InitContent() = 0;
    // Base part: view size, padding and the scroll bar.
    virtual void OnPropChanged();
    virtual void InitItem(ListViewItem* item) = 0;
    virtual void SetCellSize() = 0;
    virtual bool SetContenSize() = 0;
    virtual void GetIdxInView(int& first, int& last) = 0;
    virtual void DoAligning() = 0;
    virtual void PerFramePass();

    // Shared pieces of the layouts.
    engine::Vector2 ViewSize() const { return _viewSize; }
    // Gives the content its length on the scrolling axis and enables scrolling when it exceeds
    // the view; answers whether scrolling is on.
    bool ApplyContentLength(float length, bool vertical);
    void AnimateContentTo(engine::Vector2 target, float seconds);
    void SetUnrestricted();
    void SetElastic();
    void StopScrolling();
    void InitContentAt(engine::Vector2 anchorAndPivot);
    void InitItemAt(ListViewItem* item, engine::Vector2 anchor);

    // The scrolling axis of a layout cut into lines: cells of a one-line list, rows of a grid.
    struct LineAxis {
        bool vertical = true;
        float step = 0; // a line and the gap in force
        int lines = 0;  // lines the data fills
        int inView = 0; // lines that show at once
        bool distributed = false;
        float gap = 0; // the gap in force
        float padStart = 0, padEnd = 0;
    };
    // How far the content has scrolled along the axis, and the content position for such a distance.
    float ScrollOffset(bool vertical) const;
    static engine::Vector2 PositionAt(bool vertical, float offset);
    bool ApplyLinesLength(const LineAxis& a);
    // The first line at least partly in view; the step must be positive.
    int FirstLineInView(const LineAxis& a) const;
    // Snaps to the nearest whole line once the content has slowed down.
    void SnapToLine(const LineAxis& a);
    // Brings the line into view, at the far edge when it lies past the view; nothing when it shows.
    void ScrollToLine(const LineAxis& a, int line, bool tween);

    Padding _padding;
    engine::Vector2 _viewSize{0, 0};
    engine::Vector2 cellSize_{0, 0};
    int dnum = -1;
    bool rePos = false;
    bool aligning_ = false;
    TweenHolder goTween;
    TweenHolder scrollBarTween;

private:
    void PoolItem(int idx);

    bool preload_ = true;
    bool started_ = false;
    int preloadIdx_ = 0;
    std::map<int, engine::Handle<ListViewItem>> items_;
    std::vector<int> unused_;
    std::optional<ListData> dataSource_;
};

namespace listmath {
// floor(a / b) as an index; 0 for a pitch of zero or less, or a result that is not finite.
int FloorDiv(double a, double b);
int CeilDiv(double a, double b);

// One axis of a layout: the number of cells that fit, the gap in force and where the first cell's
// edge lies (from the content's left or top edge).
struct Axis {
    int count = 1;
    float gap = 0;
    float start = 0;
};
// Cells spread evenly from padding to padding; one centred cell when only one fits.
Axis Even(float view, float padStart, float padEnd, float gap, float cell);
// Cells at the set gap from the start padding; at least one.
Axis Fixed(float view, float padStart, float padEnd, float gap, float cell);
// The scrolling axis cut into equal slots, one cell centred in each.
Axis Distributed(float view, float padStart, float padEnd, float gap, float cell);
// The scrolling axis at the set gap: as many cells as can show at once, a partial one included.
Axis Plain(float view, float padStart, float gap, float cell);
// Distributed or Plain.
Axis Scrolling(bool distributed, float view, float padStart, float padEnd, float gap, float cell);
} // namespace listmath

} // namespace game
