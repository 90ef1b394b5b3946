/*
 * Publishes the column list's settings; distributed is a reference to the base's distributedV.
 */
#include "game/ui/lists/FastListUI_VList.h"

namespace game {

void FastListUI_VList::Fields(engine::FieldVisitor& v) {
    FastListUI::Fields(v);
    v.Field("cellHeight", cellHeight);
    v.Field("gapV", gapV);
    v.Field("distributed", distributed);
    v.Field("alignToItem", alignToItem);
}

} // namespace game
