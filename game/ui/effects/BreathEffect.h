#pragma once
// A breathing pulse: after 1 s the scale grows by scaleDistance over 1 s and shrinks back over
// 1 s, again and again until stopped. The scales are taken when the object is created.

#include "game/ui/effects/BaseEffect.h"

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"

namespace game {

class BreathEffect : public BaseEffect {
public:
    static constexpr float kPhaseSeconds = 1;

    float scaleDistance = 0.2f;
    engine::Handle<engine::RectTransform> target; // for the editor; nothing reads it
    engine::Vector3 startScale{1, 1, 1};
    engine::Vector3 endScale{1.2f, 1.2f, 1.2f};

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Play() override;

private:
    void Breathe();
};

} // namespace game
