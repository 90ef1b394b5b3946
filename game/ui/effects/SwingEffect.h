#pragma once
// A swing about z: angleDistance degrees either side of the object's own rotation, 3 s per leg,
// back and forth until stopped. The angles are taken when the object is created.

#include "game/ui/effects/BaseEffect.h"

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"

namespace game {

class SwingEffect : public BaseEffect {
public:
    static constexpr float kLegSeconds = 3;

    int angleDistance = 5;
    engine::Handle<engine::RectTransform> target; // for the editor; nothing reads it
    engine::Vector3 startRotation;
    engine::Vector3 endRotation;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Play() override;
};

} // namespace game
