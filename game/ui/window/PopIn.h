#pragma once
// The pop-in of a window as it shows: its transform grows from `from` times its size to full size
// over `seconds`, with the overshoot ease unless told otherwise. Done when it has grown (or its
// tween was killed with the window).

#include "engine/Math.h"
#include "engine/Task.h"
#include "engine/tween/Ease.h"

namespace engine {
class RectTransform;
}

namespace game {

engine::Task<void> PopIn(engine::RectTransform* target, engine::Vector3 from, float seconds,
                         engine::Ease ease = engine::Ease::OutBack);

} // namespace game
