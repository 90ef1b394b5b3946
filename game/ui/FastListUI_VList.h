/*
 * Declares a one-column list whose cell height is set and whose cell width follows the view.
 * Layout results sit apart from the settings.
 */
#pragma once
// One column scrolling vertically; y grows downwards through the content.

#include "game/ui/FastListUI.h"

namespace game {

class FastListUI_VList : public FastListUI {
public:
    float cellHeight = 100;
    float gapV = 4;
    bool distributed = false;
    bool alignToItem = false;

    // Refreshed by OnPropChanged; edit cellHeight or gapV instead, as a new layout overwrites
    // these.
    float top = 0, gapV2 = 0, startY = 0;
    int countV = 0;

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
    // Height 100 and gap 4 put neighbouring cells 104 apart.
    float Step() const { return cellHeight + gapV2; }
    float _cellHeight = -1, _gapV = -1;
    bool _distributed = false, _alignToItem = false, copied_ = false;
};

} // namespace game
