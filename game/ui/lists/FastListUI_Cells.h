#pragma once
// The cell geometry of the list layouts, written once for either axis: a cell and a gap on each
// axis, what of them fits in the view, and cells in lines across the scrolling axis (a one-row
// or one-column list is a grid one cell across). The layouts are thin classes that choose the
// scrolling axis and how cells fit on each axis, and publish the settings their window files
// name. A setting's change is picked up on the next frame.

#include "game/ui/lists/FastListUI.h"

namespace game {

class FastListUI_Cells : public FastListUI {
public:
    void GoToItem(int idx, bool tween) override;
    using FastListUI::GoToItem;
    engine::Vector2 GetItemPos(int idx) const override;
    // Lines the data fills.
    int RowCount() const;

protected:
    // How the cells of one axis fit in the view.
    enum class Fit {
        Span,   // one cell as long as the view less the padding
        Even,   // spread from padding to padding
        Chosen, // spread when the axis's distributed flag is set, else at the set gap
        Scroll, // the scrolling axis: cut into slots when distributed, else at the set gap
    };
    FastListUI_Cells(bool vertical, Fit fitX, Fit fitY);

    void InitContent() override;
    void OnPropChanged() override;
    void InitItem(ListViewItem* item) override;
    void SetCellSize() override;
    bool SetContenSize() override;
    void GetIdxInView(int& first, int& last) override;
    void DoAligning() override;

    // The settings, on x (H) and y (V)...
    float cellWidth = 100, cellHeight = 100;
    float gapH = 4, gapV = 4;
    bool distributedH = false, distributedV = false;
    bool alignToItem = false;
    // ...and what fits: cells across or lines in view, the gap in force, the first cell's edge
    // (from the content's left or top) and its centre.
    int countH = 0, countV = 0;
    float gapH2 = 0, gapV2 = 0;
    float left = 0, top = 0;
    float startX = 0, startY = 0;

private:
    // One axis's settings, fit and view, so that the geometry is written once for both.
    struct AxisValues {
        Fit fit;
        float cell, gap;
        bool distributed;
        int count;
        float gapInForce, start, centre;
        float view, padStart, padEnd;
        float step() const { return cell + gapInForce; }
    };
    AxisValues X() const;
    AxisValues Y() const;
    AxisValues Along() const { return vertical_ ? Y() : X(); }
    AxisValues Across() const { return vertical_ ? X() : Y(); }
    static listmath::Axis FitAxis(const AxisValues& a);
    LineAxis Lines() const;

    bool vertical_;
    Fit fitX_, fitY_;
    // The settings last laid out: a change lays the items out again.
    float seenCell_[2] = {-1, -1}, seenGap_[2] = {-1, -1};
    bool seenDistributed_[2] = {false, false}, seenAlign_ = false, laidOut_ = false;
};

} // namespace game
