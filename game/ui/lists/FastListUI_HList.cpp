/*
 * Publishes the row list's settings; distributed is a reference to the base's distributedH.
 */
#include "game/ui/lists/FastListUI_HList.h"

namespace game {

void FastListUI_HList::Fields(engine::FieldVisitor& v) {
    FastListUI::Fields(v);
    v.Field("cellWidth", cellWidth);
    v.Field("gapH", gapH);
    v.Field("distributed", distributed);
    v.Field("alignToItem", alignToItem);
}

} // namespace game
