#pragma once
// Raw input of one frame, in device-screen pixels (origin top-left). The window host (or a
// test) feeds it; the UI's event system consumes it in the input step of the frame.

#include "engine/Math.h"

#include <cstdint>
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
    std::vector<PointerInput> TakePointerEvents() {
        for (const auto& e : pending_) {
            if (e.kind == PointerInput::Kind::Down) ++pressCount_;
            if (e.kind != PointerInput::Kind::Move) pointerHeld_ = e.kind == PointerInput::Kind::Down;
        }
        return std::exchange(pending_, {});
    }
    int TakeBackKeyPresses() { return std::exchange(pendingBack_, 0); }

    Vector2 lastPointer;  // where the pointer was last seen

    // The raw pointer as of this frame's input step, whatever the UI does with it (or whether
    // UI input is switched off): held down or not, and how many presses began so far.
    bool pointerHeld() const { return pointerHeld_; }
    uint64_t pressCount() const { return pressCount_; }

private:
    bool pointerHeld_ = false;
    uint64_t pressCount_ = 0;
    std::vector<PointerInput> pending_;
    int pendingBack_ = 0;
};

} // namespace engine
