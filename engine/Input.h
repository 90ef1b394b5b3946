#pragma once
// Raw input of one frame, in device-screen pixels (origin top-left). The window host (or a
// test) feeds it; the UI's event system consumes it in the input step of the frame.

#include "engine/Math.h"

#include <utility>
#include <vector>

namespace engine {

struct PointerInput {
    enum class Kind { Down, Move, Up };
    Kind kind;
    Vector2 position;  // device-screen pixels, y downward
};

class Input {
public:
    static Input& Get();  // the running game's input

    // Queue events for the next input step.
    void PushPointer(PointerInput::Kind kind, Vector2 position) { pending_.push_back({kind, position}); }
    void PushBackKey() { ++pendingBack_; }

    // Taken by the event system once a frame.
    std::vector<PointerInput> TakePointerEvents() { return std::exchange(pending_, {}); }
    int TakeBackKeyPresses() { return std::exchange(pendingBack_, 0); }

    Vector2 lastPointer;  // where the pointer was last seen

private:
    std::vector<PointerInput> pending_;
    int pendingBack_ = 0;
};

} // namespace engine
