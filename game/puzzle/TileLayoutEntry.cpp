#include "game/puzzle/TileLayoutEntry.h"

namespace game {

void TileLayoutEntry::Fields(engine::FieldVisitor& v) {
    v.Field("index", index);
    v.Field("lineCapacity", lineCapacity);
    v.Field("x", x);
    v.Field("y", y);
    v.Field("size", size);
}

} // namespace game
