#include "game/ui/window/PopIn.h"

#include "game/core/TweenExt.h"

#include "engine/RectTransform.h"
#include "engine/tween/Tweens.h"

namespace game {

engine::Task<void> PopIn(engine::RectTransform* target, engine::Vector3 from, float seconds,
                         engine::Ease ease) {
    target->localScale = from;
    auto grow = engine::Tweens::Scale(target, engine::Vector3{1, 1, 1}, seconds).SetEase(ease);
    auto done = TweenExt::WaitForCompletionAsync(grow);
    co_await done;
}

} // namespace game
