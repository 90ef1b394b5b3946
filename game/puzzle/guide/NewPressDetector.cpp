#include "game/puzzle/guide/NewPressDetector.h"

#include "engine/Input.h"

namespace game {

bool NewPressDetector::Poll(bool canTouch) {
    const auto& input = engine::Input::Get();
    if (!canTouch) {
        downTouchs.clear();
        pressesSeen_ = input.pressCount();
        primed_ = true;
        return false;
    }
    if (!primed_) {
        // Presses before the first look are not new ones.
        pressesSeen_ = input.pressCount();
        primed_ = true;
    }
    std::set<int> now;
    if (input.pointerHeld()) now.insert(kMousePointer);
    bool fresh = input.pressCount() != pressesSeen_;
    for (int id : now)
        if (!downTouchs.count(id)) fresh = true;
    downTouchs = std::move(now);
    pressesSeen_ = input.pressCount();
    return fresh;
}

} // namespace game
