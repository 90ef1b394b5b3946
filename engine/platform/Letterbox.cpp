#include "engine/platform/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight, int deviceWidth, int deviceHeight) {
    Letterbox box;
    box.deviceWidth = deviceWidth;
    box.deviceHeight = deviceHeight;
    if (windowWidth <= 0 || windowHeight <= 0 || deviceWidth <= 0 || deviceHeight <= 0) return box;
    box.scale = std::min(static_cast<float>(windowWidth) / deviceWidth,
                         static_cast<float>(windowHeight) / deviceHeight);
    box.width = std::clamp(static_cast<int>(std::lround(deviceWidth * box.scale)), 1, windowWidth);
    box.height = std::clamp(static_cast<int>(std::lround(deviceHeight * box.scale)), 1, windowHeight);
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    return box;
}

std::optional<Vector2> Letterbox::WindowToDevice(Vector2 window) const {
    if (width <= 0 || height <= 0) return std::nullopt;
    // Half-open: the pixel just past the picture's right or bottom edge is already a bar.
    if (window.x < x || window.y < y || window.x >= x + width || window.y >= y + height) return std::nullopt;
    return WindowToDeviceClamped(window);
}

Vector2 Letterbox::WindowToDeviceClamped(Vector2 window) const {
    if (width <= 0 || height <= 0) return {};
    // Measured against the drawn size, so rounding of the picture never shifts a tap.
    float dx = (window.x - x) * deviceWidth / width;
    float dy = (window.y - y) * deviceHeight / height;
    return {std::clamp(dx, 0.f, static_cast<float>(deviceWidth)),
            std::clamp(dy, 0.f, static_cast<float>(deviceHeight))};
}

} // namespace engine
