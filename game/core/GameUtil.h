#pragma once
// Delayed and next-frame runs on the frame updater, and actions posted to the main thread.

#include "engine/Component.h"

#include <functional>
#include <vector>

namespace game {

class GameUtil {
public:
    using Action = std::function<void()>;

    // Starts a routine on the updater, which lives for the whole process.
    static engine::Routine RunAsync(std::function<engine::Task<void>()> routine);

    // Waits `delay` seconds of scaled time, then runs the action; a delay of 0 or less runs it
    // now and answers no handle. The target form ends early, without running the action, when
    // the target's object is disabled or destroyed.
    static engine::Routine RunDelay(float delay, Action action);
    static engine::Routine RunDelay(engine::Component* target, float delay, Action action);
    static void RunDelayEx(float delay, Action action, std::vector<engine::Routine>& list);
    static void RunDelayEx(engine::Component* target, float delay, Action action,
                           std::vector<engine::Routine>& list);
    // As RunDelay, on real time.
    static engine::Routine RunDelayIgnoreTimeScale(float delay, Action action);
    static engine::Routine RunDelayIgnoreTimeScale(engine::Component* target, float delay, Action action);
    // Yields `frames` frames, then runs the action; 0 or less runs it inside the call.
    static engine::Routine RunNextFrame(int frames, Action action);
    static engine::Routine RunNextFrame(engine::Component* target, int frames, Action action);
    static void CancelRunDelay(const engine::Routine& run);
    // Callable from any thread; the action runs at the end of the frame's post phase.
    static void RunInMainThread(Action action);
};

} // namespace game
