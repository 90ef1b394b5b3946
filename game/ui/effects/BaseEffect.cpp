#include "game/ui/effects/BaseEffect.h"

#include "engine/RectTransform.h"
#include "engine/tween/Tweens.h"

namespace game {

void BaseEffect::Fields(engine::FieldVisitor& v) {
    v.Field("AutoPlay", AutoPlay);
    v.Field("AutoStop", AutoStop);
}

void BaseEffect::OnEnable() {
    if (AutoPlay) Play();
}

void BaseEffect::OnDisable() {
    if (AutoStop) Stop();
}

void BaseEffect::Stop() {
    transform()->localScale = {1, 1, 1};
    engine::Tweens::Kill(transform());
}

} // namespace game
