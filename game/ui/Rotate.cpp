/*
 * Fakes a turn about the vertical axis: Update multiplies the starting x scale by the angle's
 * cosine, giving half the width at 60 degrees and a mirrored picture at 180.
 */
#include "game/ui/Rotate.h"

#include "engine/RectTransform.h"
#include "engine/Time.h"

#include <cmath>
#include <numbers>

namespace game {

void Rotate::Start() {
    angle = {0, 0, transform()->localRotationZ};
    baseScaleX_ = transform()->localScale.x;
}

void Rotate::Update() {
    angle.y = std::fmod(angle.y + kDegreesPerSecond * engine::Time::Get().deltaTime, 360.f);
    transform()->localRotationZ = angle.z;
    transform()->localScale.x = baseScaleX_ * std::cos(angle.y * std::numbers::pi_v<float> / 180);
}

} // namespace game
