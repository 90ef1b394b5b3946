#include "game/ui/effects/BreathEffect.h"

#include "engine/tween/Tweens.h"

namespace game {

void BreathEffect::Fields(engine::FieldVisitor& v) {
    BaseEffect::Fields(v);
    v.Field("scaleDistance", scaleDistance);
    v.Field("target", target);
}

void BreathEffect::Awake() {
    startScale = transform()->localScale;
    endScale = startScale + engine::Vector3{scaleDistance, scaleDistance, scaleDistance};
}

void BreathEffect::Play() {
    transform()->localScale = startScale;
    Breathe();
}

void BreathEffect::Breathe() {
    engine::Handle<BreathEffect> self(this);
    engine::Tweens::Scale(transform(), endScale, kPhaseSeconds)
        .SetDelay(kPhaseSeconds)
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete([self] {
            if (!self) return;
            engine::Tweens::Scale(self->transform(), self->startScale, kPhaseSeconds)
                .SetEase(engine::Ease::InOutQuad)
                .OnComplete([self] {
                    if (self) self->Breathe();
                });
        });
}

} // namespace game
