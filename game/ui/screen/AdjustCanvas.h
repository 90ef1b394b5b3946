#pragma once
// Applies the logical screen to the canvas of its object whenever LogicScreen's version changes: a
// world-space canvas covers the logical screen below the notch; any other canvas scales the logical
// screen onto the device.

#include "engine/Component.h"

namespace game {

class AdjustCanvas : public engine::Component {
public:
    int ver = 0;

    void Awake() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();
};

} // namespace game
