/*
 * Checks how a fixed-size device screen is scaled and centred in a window of another size, and how
 * window points map back to device pixels. Fit computes the box in window pixels, and the two
 * mapping calls then work from that box. One mapping gives nothing for a point on a bar; the other
 * moves such a point to the nearest edge.
 */
#include "engine/platform/Letterbox.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct FitCase {
    const char* what;
    int windowW, windowH;
    Letterbox expected; // x, y, width, height
};

TEST(LetterboxFit, CentresTheScaledScreenBetweenBars) {
    // The smaller of the two scales wins. For 1000x1000 that is 1000/1136, about 0.880, so the
    // width is 640 x 0.880 = 563.4, rounded to 563, and x is (1000 - 563) / 2 = 218.5, cut to 218.
    // At 3x3 the width 1.69 rounds up to 2.
    const FitCase cases[] = {
        {"exact size", 640, 1136, {0, 0, 640, 1136}},
        {"wider: bars left and right", 1280, 1136, {320, 0, 640, 1136}},
        {"taller: bars above and below", 640, 1500, {0, 182, 640, 1136}},
        {"half size", 320, 568, {0, 0, 320, 568}},
        {"square desktop window", 1000, 1000, {218, 0, 563, 1000}},
        {"odd leftover splits down", 641, 1136, {0, 0, 640, 1136}},
        {"tiny window", 3, 3, {0, 0, 2, 3}},
    };
    for (const auto& c : cases) {
        Letterbox box = Letterbox::Fit(c.windowW, c.windowH, 640, 1136);
        EXPECT_EQ(box.x, c.expected.x) << c.what;
        EXPECT_EQ(box.y, c.expected.y) << c.what;
        EXPECT_EQ(box.width, c.expected.width) << c.what;
        EXPECT_EQ(box.height, c.expected.height) << c.what;
    }
}

// A zero size on either side, window or device, must give no point instead of dividing by a zero
// scale.
TEST(LetterboxFit, MinimisedWindowShowsNothingAndMapsNothing) {
    Letterbox box = Letterbox::Fit(0, 0, 640, 1136);
    EXPECT_EQ(box.width, 0);
    EXPECT_FALSE(box.WindowToDevice({0, 0}));
    EXPECT_FALSE(Letterbox::Fit(100, 100, 0, 0).WindowToDevice({50, 50}));
}

struct PointCase {
    const char* what;
    int windowW, windowH;
    Vector2 window;
    std::optional<Vector2> device; // nothing: on a bar
};

TEST(LetterboxMapping, WindowPointsToDevicePixels) {
    // The box is half-open: at 1280 wide it starts at x 320 and ends before 320 + 640 = 960, so
    // 960 is already on the bar. At half size a point is divided by 0.5, so 160 becomes 320.
    const PointCase cases[] = {
        {"same size, origin", 640, 1136, {0, 0}, Vector2{0, 0}},
        {"same size, last pixel", 640, 1136, {639, 1135}, Vector2{639, 1135}},
        {"same size, just outside", 640, 1136, {640, 10}, std::nullopt},
        {"side bars: left bar", 1280, 1136, {319, 500}, std::nullopt},
        {"side bars: first column", 1280, 1136, {320, 500}, Vector2{0, 500}},
        {"side bars: centre", 1280, 1136, {640, 568}, Vector2{320, 568}},
        {"side bars: right bar", 1280, 1136, {960, 500}, std::nullopt},
        {"top bars: top bar", 640, 1500, {100, 181}, std::nullopt},
        {"top bars: inside", 640, 1500, {100, 182}, Vector2{100, 0}},
        {"top bars: bottom bar", 640, 1500, {100, 1318}, std::nullopt},
        {"half size doubles", 320, 568, {160, 284}, Vector2{320, 568}},
        {"negative position", 640, 1136, {-1, 5}, std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = Letterbox::Fit(c.windowW, c.windowH, 640, 1136).WindowToDevice(c.window);
        // ASSERT ends the test on a mismatch, so past this line both optionals are filled or both
        // are empty, and one check of got covers both dereferences.
        ASSERT_EQ(got.has_value(), c.device.has_value()) << c.what;
        if (!got) continue;
        EXPECT_NEAR(got->x, c.device->x, 0.01) << c.what;
        EXPECT_NEAR(got->y, c.device->y, 0.01) << c.what;
    }
}

// The far edge clamps to the full size, not to the last pixel: x 1270 lies beyond 960 and gives
// 640, where the last column is 639. Each axis clamps separately, so an inside coordinate keeps
// its mapped value.
TEST(LetterboxMapping, ClampedPointsLandOnTheNearestEdge) {
    Letterbox box = Letterbox::Fit(1280, 1136, 640, 1136);
    EXPECT_EQ(box.WindowToDeviceClamped({10, 500}), (Vector2{0, 500}));
    EXPECT_EQ(box.WindowToDeviceClamped({1270, -40}), (Vector2{640, 0}));
    EXPECT_EQ(box.WindowToDeviceClamped({640, 2000}), (Vector2{320, 1136}));
}

} // namespace
