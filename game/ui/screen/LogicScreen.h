#pragma once
// The logical screen: the device screen mapped to the 640 by 1136 design, 640 units wide on screens
// at least as tall as the design and 1136 high on wider ones, with the notch (the unsafe band at
// the top) in logical units. Computed lazily, at the first read after the screen size or the notch
// changed; `ver` grows at every computation so components can tell when to apply the numbers again.

namespace game {

class LogicScreen {
public:
    static constexpr int kDesignWidth = 640;
    static constexpr int kDesignHeight = 1136;

    // Each runs Update first.
    static int width();
    static int height();
    static int notch();
    static int FixHeight();

    // The screen in pixels.
    static int rawWidth();
    static int rawHeight();
    // The notch in pixels, read from the safe area at every call.
    static int rawNotch();

    static void Update();
    // Makes the next read compute again.
    static void Refresh();

    // Read without computing.
    static int ver();
    static int logicWidth();
    static int logicHeight();
    static int logicNotch();
    static int fixHeight();
};

} // namespace game
