#include "game/ui/effects/SwingEffect.h"

#include "engine/tween/Tweens.h"

namespace game {

void SwingEffect::Fields(engine::FieldVisitor& v) {
    BaseEffect::Fields(v);
    v.Field("angleDistance", angleDistance);
    v.Field("target", target);
}

void SwingEffect::Awake() {
    // The centre is the object's own z angle in degrees.
    float r = transform()->localRotationZ;
    startRotation = {0, 0, r - angleDistance};
    endRotation = {0, 0, r + angleDistance};
}

void SwingEffect::Play() {
    transform()->localRotationZ += startRotation.z;
    engine::Tweens::Rotate(transform(), endRotation.z, kLegSeconds)
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

} // namespace game
