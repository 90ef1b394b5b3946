#include "game/ui/window/ShowWithScale.h"

#include "engine/RectTransform.h"
#include "engine/tween/Tweens.h"

namespace game {

void ShowWithScale::OnEnable() {
    transform()->localScale = {0.6f, 0.6f, 1};
    engine::Tweens::Scale(transform(), engine::Vector3{1, 1, 1}, 0.5f).SetEase(engine::Ease::OutBack);
}

} // namespace game
