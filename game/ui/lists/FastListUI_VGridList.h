/*
 * Sets up the shared cell geometry with rows as the scrolling lines.
 */
#pragma once
// A grid of several columns scrolling vertically.

#include "game/ui/lists/FastListUI_Cells.h"

namespace game {

class FastListUI_VGridList : public FastListUI_Cells {
public:
    using Cells = FastListUI_Cells;
    // Fit::Chosen reads distributedH, so columns spread across the view by default; a window file
    // can turn that off to use gapH as set.
    FastListUI_VGridList() : FastListUI_Cells(true, Fit::Chosen, Fit::Scroll) { distributedH = true; }

    using Cells::cellWidth, Cells::cellHeight, Cells::gapH, Cells::gapV;
    using Cells::distributedH, Cells::distributedV, Cells::alignToItem;
    using Cells::startX, Cells::startY, Cells::countH, Cells::countV;
    using Cells::top, Cells::left, Cells::gapH2, Cells::gapV2;

    void Fields(engine::FieldVisitor& v) override;
};

} // namespace game
