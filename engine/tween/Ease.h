#pragma once
// Easing curves: map a tween's normalized time (0..1) to its progress. Progress may leave 0..1
// for the back and elastic curves, which overshoot.

#include <functional>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// A curve of one's own: normalized time in, progress out; it should map 0 to 0 and 1 to 1.
using EaseCurve = std::function<float(float)>;

// How far the back curves go past their ends.
inline constexpr float kBackOvershoot = 1.70158f;

float Evaluate(Ease ease, float t);

} // namespace engine
