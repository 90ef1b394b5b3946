#pragma once
// Where the device screen sits in a window of another shape: scaled to fit, centred, with bars.

#include "engine/Math.h"

#include <optional>

namespace engine {

struct Letterbox {
    // The device screen's place in the window, in window pixels.
    int x = 0, y = 0, width = 0, height = 0;
    float scale = 0;
    int deviceWidth = 0, deviceHeight = 0;

    static Letterbox Fit(int windowWidth, int windowHeight, int deviceWidth, int deviceHeight);

    // A window point in device-screen pixels; nothing when it falls on a bar.
    std::optional<Vector2> WindowToDevice(Vector2 window) const;
    // The same, pulled onto the nearest edge of the device screen.
    Vector2 WindowToDeviceClamped(Vector2 window) const;
};

} // namespace engine
