/*
 * Maps device pixels to logical units and caches the result in one state object per runtime. The
 * computing getters go through Update, which returns at once unless the width, height or raw notch
 * differs from the last values it stored. The plain getters hand out the cached numbers, and the
 * sizes among them are 0 until the first computation.
 */
#include "game/ui/screen/LogicScreen.h"

#include "engine/Runtime.h"
#include "engine/Screen.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

struct LogicScreenState {
    int logicNotch = 0;
    int logicWidth = 0;
    int logicHeight = 0;
    int oldW = 0;
    int oldH = 0;
    int oldN = 0;
    int ver = 1;
    int fixHeight = 0;
};
LogicScreenState& State() {
    return engine::Runtime::Current().Singleton<LogicScreenState>();
}

} // namespace

int LogicScreen::width() {
    Update();
    return State().logicWidth;
}
int LogicScreen::height() {
    Update();
    return State().logicHeight;
}
int LogicScreen::notch() {
    Update();
    return State().logicNotch;
}
int LogicScreen::FixHeight() {
    Update();
    return State().fixHeight;
}

int LogicScreen::rawWidth() {
    return engine::Screen::Get().width;
}
int LogicScreen::rawHeight() {
    return engine::Screen::Get().height;
}

// Android takes the top inset but at least fixHeight; elsewhere the larger of the bottom and top
// insets counts. The state is read directly because Update calls this method, so FixHeight() here
// would recurse.
int LogicScreen::rawNotch() {
    const auto& screen = engine::Screen::Get();
    float h = static_cast<float>(screen.height);
    float yMax = screen.safeArea.y + screen.safeArea.height;
    if (screen.isAndroid)
        return static_cast<int>(std::ceil(std::max(h - yMax, static_cast<float>(State().fixHeight))));
    return static_cast<int>(std::floor(std::max(screen.safeArea.y, h - yMax)));
}

void LogicScreen::Update() {
    auto& s = State();
    int w = rawWidth(), h = rawHeight(), n = rawNotch();
    if (w == s.oldW && h == s.oldH && n == s.oldN) return;
    ++s.ver;
    s.oldW = w;
    s.oldH = h;
    s.oldN = n;
    // A degenerate screen (none, or all notch) still gives finite numbers.
    w = std::max(w, 1);
    h = std::max(h, 1);
    int b = std::max(h - n, 1);
    s.fixHeight = 0;
    // In single precision: 1136 / 640 itself is the float nearest 1.775.
    if (static_cast<float>(b) / static_cast<float>(w) >= 1.775f) {
        s.logicWidth = kDesignWidth;
        // A 750 by 1624 screen with a notch of 88 has b = 1536, a ratio of 2.048, and gets
        // ceil(1624 * 640 / 750) = 1386.
        s.logicHeight = static_cast<int>(std::ceil(static_cast<float>(h) * 640.f / static_cast<float>(w)));
        int e = static_cast<int>(std::ceil(static_cast<float>(w) / 640.f * 1136.f));
        // Half of the usable pixels beyond the design's height: with b = 1536 and e = 1332 this is
        // 102.
        s.fixHeight = (b - e) / 2;
    } else {
        // The part below the notch gets the 1136 units, so a notch makes the whole height larger:
        // h = 2048 with b = 2000 gives 1163.
        s.logicHeight = static_cast<int>(static_cast<long long>(h) * kDesignHeight / b);
        s.logicWidth = static_cast<int>(
            std::ceil(static_cast<float>(w) * static_cast<float>(s.logicHeight) / static_cast<float>(h)));
    }
    // Read again: on Android the notch now reflects the new fixHeight.
    s.logicNotch = static_cast<int>(static_cast<long long>(rawNotch()) * s.logicHeight / h);
}

void LogicScreen::Refresh() {
    State().oldW = 0;
    State().oldH = 0;
}

int LogicScreen::ver() {
    return State().ver;
}
int LogicScreen::logicWidth() {
    return State().logicWidth;
}
int LogicScreen::logicHeight() {
    return State().logicHeight;
}
int LogicScreen::logicNotch() {
    return State().logicNotch;
}
int LogicScreen::fixHeight() {
    return State().fixHeight;
}

} // namespace game
