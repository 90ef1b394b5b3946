#pragma once
// Waiting for tweens from awaited operations, and an empty tween that serves as a timer.

#include "engine/Task.h"
#include "engine/tween/Tween.h"

namespace engine {
class Object;
}

namespace game {

class TweenExt {
public:
    // Ends once the tween has completed, then kills it. Checked every 13 ms; it also ends when
    // the tween is killed elsewhere or its target is destroyed.
    static engine::Task<void> WaitForCompletionAsync(engine::Tween tween);
    // An integer tween from 0 to 0 over `dur` seconds that changes nothing, bound to `target`
    // (so killing that target's tweens kills it too). Callers hang a callback or a delay on it.
    static engine::Tween DODummy(engine::Object* target, float dur);
    // Waits for the tween's completion (or its end by a kill or its target), then kills it.
    static engine::Task<void> WaitForCompletionSafeKill(engine::Tween tween);
};

} // namespace game
