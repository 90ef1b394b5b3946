#pragma once
// Sizes the view to the logical screen: half the logical height, so one world unit is one logical
// unit vertically. Our UI is drawn by its canvases with no camera object, so the component keeps the
// view's size itself for the screens that read or move it.

#include "engine/Component.h"

namespace game {

class AdjustCamera : public engine::Component {
public:
    // The view of the last woken AdjustCamera.
    static AdjustCamera* instance();

    int oldW = 0;
    int oldH = 0;
    float orthographicSize = 568;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
};

} // namespace game
