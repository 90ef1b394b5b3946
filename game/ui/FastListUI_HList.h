/*
 * Keeps the settings of a one-row list apart from the values computed from them, with private
 * copies to notice a changed setting.
 */
#pragma once
// One row scrolling horizontally; x becomes negative as the content moves left.

#include "game/ui/FastListUI.h"

namespace game {

class FastListUI_HList : public FastListUI {
public:
    float cellWidth = 100;
    float gapH = 4;
    bool distributed = false;
    bool alignToItem = false;

    // Written by OnPropChanged; positions use gapH2, not gapH.
    float left = 0, gapH2 = 0, startX = 0;
    int countH = 0;

    void Fields(engine::FieldVisitor& v) override;
    void GoToItem(int idx, bool tween) override;
    using FastListUI::GoToItem;
    engine::Vector2 GetItemPos(int idx) const override;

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
    // Distance from one cell to the next: width 100 and gap 4 give 104.
    float Step() const { return cellWidth + gapH2; }
    float _cellWidth = -1, _gapH = -1;
    bool _distributed = false, _alignToItem = false, copied_ = false;
};

} // namespace game
