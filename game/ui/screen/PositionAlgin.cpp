/*
 * Clamps a transform's world x and y to the box given by four fields and leaves z alone. With the
 * fields at their default of 0, both coordinates become 0.
 */
#include "game/ui/screen/PositionAlgin.h"

#include "engine/RectTransform.h"

#include <algorithm>

namespace game {

void PositionAlgin::Fields(engine::FieldVisitor& v) {
    v.Field("alignUpdate", alignUpdate);
    v.Field("maxY", maxY);
    v.Field("minY", minY);
    v.Field("maxX", maxX);
    v.Field("minX", minX);
}

void PositionAlgin::Align() {
    engine::Vector3 p = transform()->position();
    p.x = std::max(std::min(p.x, maxX), minX);
    p.y = std::max(std::min(p.y, maxY), minY);
    transform()->SetPosition(p);
}

} // namespace game
