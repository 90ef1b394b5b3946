#include "game/home/PoseSway.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/anim/SkeletonAnimation.h"

#include <cmath>
#include <numbers>

namespace game {

void PoseSway::Fields(engine::FieldVisitor& v) {
    v.Field("clip", clip);
    v.Field("target", target);
    v.Field("rockDegrees", rockDegrees);
    v.Field("bobUnits", bobUnits);
}

void PoseSway::Awake() {
    if (!clip) clip = gameObject()->GetComponent<engine::SkeletonAnimation>();
    if (!target) target = transform();
    baseY_ = target->anchoredPosition.y;
    baseRotation_ = target->localRotationZ;
}

void PoseSway::LateUpdate() {
    if (!clip || !target) return;
    const bool playing = !clip->currentAnimation().empty();
    const float phase = playing ? clip->pose() * 2 * std::numbers::pi_v<float> : 0.f;
    target->localRotationZ = baseRotation_ + rockDegrees * std::sin(phase);
    target->anchoredPosition.y = baseY_ + bobUnits * std::sin(phase * 2);
}

} // namespace game
