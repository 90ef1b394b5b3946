/*
 * Halves the logical height into a view size whenever the device's pixel size changes, and keeps a
 * per-runtime handle to the component that woke last.
 */
#include "game/ui/screen/AdjustCamera.h"

#include "game/ui/screen/LogicScreen.h"

#include "engine/Handle.h"
#include "engine/Runtime.h"

namespace game {

namespace {
struct AdjustCameraSlot {
    engine::Handle<AdjustCamera> instance;
};
} // namespace

AdjustCamera* AdjustCamera::instance() {
    return engine::Runtime::Current().Singleton<AdjustCameraSlot>().instance.Get();
}

void AdjustCamera::Fields(engine::FieldVisitor& v) {
    v.Field("orthographicSize", orthographicSize);
}

void AdjustCamera::Awake() {
    Update();
    engine::Runtime::Current().Singleton<AdjustCameraSlot>().instance = this;
}

void AdjustCamera::Update() {
    int w = LogicScreen::rawWidth(), h = LogicScreen::rawHeight();
    // A change of the notch alone does not resize the view.
    if (w == oldW && h == oldH) return;
    // A logical height of 1136 gives 568, the same as the field's default.
    orthographicSize = static_cast<float>(LogicScreen::height()) * 0.5f;
    oldW = w;
    oldH = h;
}

} // namespace game
