#pragma once
// One pool layout of a window file, as a node of its own.

#include "game/puzzle/TileLayoutInfo.h"

#include "engine/Component.h"

namespace game {

class TileLayoutEntry : public engine::Component {
public:
    int index = 0;
    int lineCapacity = 9;
    float x = 0, y = 0, size = 0;

    void Fields(engine::FieldVisitor& v) override;
    TileLayoutInfo Info() const { return {index, lineCapacity, x, y, size}; }
};

} // namespace game
