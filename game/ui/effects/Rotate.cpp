#include "game/ui/effects/Rotate.h"

#include "engine/RectTransform.h"
#include "engine/Time.h"

#include <cmath>

namespace game {

void Rotate::Start() {
    angle = {0, transform()->localRotationY, transform()->localRotationZ};
}

void Rotate::Update() {
    angle.y = std::fmod(angle.y + kDegreesPerSecond * engine::Time::Get().deltaTime, 360.f);
    transform()->localRotationY = angle.y;
    transform()->localRotationZ = angle.z;
}

} // namespace game
