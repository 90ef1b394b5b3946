#pragma once
// Keeps an element's world position inside a box; when a minimum exceeds its maximum, the minimum
// wins.

#include "engine/Component.h"

namespace game {

class PositionAlgin : public engine::Component {
public:
    bool alignUpdate = false;
    float maxY = 0, minY = 0, maxX = 0, minX = 0;

    void Fields(engine::FieldVisitor& v) override;
    void Align();
    void Start() override { Align(); }
    void Update() override {
        if (alignUpdate) Align();
    }
};

} // namespace game
