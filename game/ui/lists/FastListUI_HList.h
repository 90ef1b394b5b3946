#pragma once
// One row scrolling horizontally; x becomes negative as the content moves left.

#include "game/ui/lists/FastListUI_Cells.h"

namespace game {

class FastListUI_HList : public FastListUI_Cells {
public:
    using Cells = FastListUI_Cells;
    FastListUI_HList() : FastListUI_Cells(false, Fit::Scroll, Fit::Span) {}

    using Cells::cellWidth, Cells::gapH, Cells::alignToItem;
    bool& distributed = distributedH;
    using Cells::left, Cells::gapH2, Cells::startX, Cells::countH;

    void Fields(engine::FieldVisitor& v) override;
};

} // namespace game
