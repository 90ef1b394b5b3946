#pragma once
// One column scrolling vertically; y grows downwards through the content.

#include "game/ui/lists/FastListUI_Cells.h"

namespace game {

class FastListUI_VList : public FastListUI_Cells {
public:
    using Cells = FastListUI_Cells;
    FastListUI_VList() : FastListUI_Cells(true, Fit::Span, Fit::Scroll) {}

    using Cells::cellHeight, Cells::gapV, Cells::alignToItem;
    bool& distributed = distributedV;
    using Cells::top, Cells::gapV2, Cells::startY, Cells::countV;

    void Fields(engine::FieldVisitor& v) override;
};

} // namespace game
