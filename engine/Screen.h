#pragma once
// The device screen the game draws on: its size in pixels and its safe area. On the desktop
// it is a simulated phone screen, shown letterboxed in the window.

#include "engine/Math.h"

namespace engine {

struct Screen {
    int width = 640;
    int height = 1136;
    // Origin at the bottom left, in pixels; the part not covered by a notch or rounded corners.
    Rect safeArea{0, 0, 640, 1136};
    bool isAndroid = true;

    static Screen& Get();  // the running game's screen
};

} // namespace engine
