/*
 * Declares a grid with separate settings for its two axes: columns are fitted across the view,
 * rows scroll. The fields below the settings are results of the layout, not inputs.
 */
#pragma once
// A grid of several columns scrolling vertically.

#include "game/ui/FastListUI.h"

namespace game {

class FastListUI_VGridList : public FastListUI {
public:
    float cellWidth = 100;
    float cellHeight = 100;
    float gapH = 4;
    float gapV = 4;
    bool distributedH = true;
    bool distributedV = false;
    bool alignToItem = false;

    float top = 0, left = 0, gapH2 = 0, gapV2 = 0, startX = 0, startY = 0;
    // GetItemPos divides by countH; the start value 1 puts everything in one column until a layout
    // runs.
    int countH = 1, countV = 0;

    void Fields(engine::FieldVisitor& v) override;
    void GoToItem(int idx, bool tween) override;
    using FastListUI::GoToItem;
    engine::Vector2 GetItemPos(int idx) const override;
    // Counts a part-filled last row as a full one.
    int RowCount() const;

protected:
    void InitContent() override;
    void OnPropChanged() override;
    void InitItem(ListViewItem* item) override;
    void SetCellSize() override;
    bool SetContenSize() override;
    void GetIdxInView(int& first, int& last) override;
    void DoAligning() override;

private:
    LineAxis Lines() const;
    // Row to row, not item to item: height 100 and gap 4 give 104.
    float Step() const { return cellHeight + gapV2; }
    float _cellWidth = -1, _cellHeight = -1, _gapH = -1, _gapV = -1;
    bool _distributedH = false, _distributedV = false, _alignToItem = false, copied_ = false;
};

} // namespace game
