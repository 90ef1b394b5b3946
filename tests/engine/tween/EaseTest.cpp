/*
 * Samples the easing curves through Evaluate and compares them with known values. A table fixes
 * points inside the curves, a loop over the enum fixes both ends and the clamping, and two further
 * tests look at the shape of curves that leave the 0 to 1 range.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// One sample: the curve, the time fed in and the value it must give within 1e-5.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Reference points worked out by hand from each curve's formula.
const EaseCase kCases[] = {
    {Ease::Linear, 0.5f, 0.5f},
    {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
    {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
    {Ease::InOutSine, 0.5f, 0.5f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.5f, 0.5f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.5f, 0.5f},
    {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
    {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
    // The back curves dip below 0 and rise above 1 by the overshoot constant 1.70158.
    {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
    {Ease::OutBack, 0.5f, 1 - 2.70158f * 0.125f + 1.70158f * 0.25f},
    {Ease::InOutBack, 0.5f, 0.5f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InOutBounce, 0.5f, 0.5f},
    {Ease::InOutElastic, 0.5f, 0.5f},
};

// A symmetric in-out curve gives 0.5 at its middle whatever its power, so InOutQuad is also
// sampled in each half: 2 * 0.25² = 0.125 and 1 - 2 * 0.25² = 0.875.
TEST(TweenEaseTest, KnownPoints) {
    for (const auto& c : kCases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(TweenEaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so it relies on consecutive values with Linear first and
    // InOutBounce last. A curve added after InOutBounce would not be covered until this bound
    // moves.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        // The ends are compared exactly, because a tween must land on its end value with no
        // rounding left over.
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), 0.f), 0.f) << e;
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), 1.f), 1.f) << e;
        // Out of range times clamp to the ends.
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), -0.5f), 0.f) << e;
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), 1.5f), 1.f) << e;
    }
}

TEST(TweenEaseTest, OutBackOvershootsByAboutTenPercent) {
    float peak = 0;
    // The slope is zero near t = 0.58, where the value is about 1.1; steps of 0.001 come close
    // enough to that point for the 1e-3 tolerance.
    for (int i = 0; i <= 1000; ++i)
        peak = std::max(peak, Evaluate(Ease::OutBack, i / 1000.f));
    // With overshoot 1.70158 the curve peaks at 1.1 of the way.
    EXPECT_NEAR(peak, 1.1f, 1e-3f);
}

TEST(TweenEaseTest, OutElasticRingsAroundOneBeforeSettling) {
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f), 1.f);
    EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.99f), 1.f, 0.01f);
}

} // namespace
