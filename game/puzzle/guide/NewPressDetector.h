#pragma once
// Notices a new press anywhere on the screen, read from the raw pointer whatever the UI under it
// does with it. Polled once a frame by the guides that close or wait on any touch.

#include <cstdint>
#include <set>

namespace game {

class NewPressDetector {
public:
    // The mouse stands in for the one finger.
    static constexpr int kMousePointer = -1;

    // True when a pointer is down now that was not down at the last poll, or a press began (and
    // maybe already ended) since then. While `canTouch` is false nothing counts and nothing is
    // remembered, so a pointer still held when it turns true counts as new.
    bool Poll(bool canTouch);

private:
    std::set<int> downTouchs;
    uint64_t pressesSeen_ = 0;
    bool primed_ = false;
};

} // namespace game
