/*
 * Publishes the grid's settings for both axes after the base list's; the counts are left out
 * because they are derived.
 */
#include "game/ui/lists/FastListUI_VGridList.h"

namespace game {

void FastListUI_VGridList::Fields(engine::FieldVisitor& v) {
    FastListUI::Fields(v);
    v.Field("cellWidth", cellWidth);
    v.Field("cellHeight", cellHeight);
    v.Field("gapH", gapH);
    v.Field("gapV", gapV);
    v.Field("distributedH", distributedH);
    v.Field("distributedV", distributedV);
    v.Field("alignToItem", alignToItem);
}

} // namespace game
