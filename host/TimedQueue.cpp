/*
 * Holds delayed actions and runs those due from an input-phase hook, which the constructor adds
 * when a runtime exists and the destructor removes if that same runtime is still current. Without
 * a runtime, Pump has to be called by hand.
 */
#include "host/TimedQueue.h"

#include "engine/Runtime.h"

#include <algorithm>

namespace host {

TimedQueue::TimedQueue() {
    if (!engine::Runtime::Exists()) return;
    runtime_ = &engine::Runtime::Current();
    hook_ = runtime_->AddPhaseHook(engine::Phase::Input, [this] { Pump(); });
}

TimedQueue::~TimedQueue() {
    if (runtime_ && engine::Runtime::Exists() && &engine::Runtime::Current() == runtime_)
        runtime_->RemovePhaseHook(hook_);
}

double TimedQueue::Now() {
    return engine::Runtime::Exists() ? engine::Runtime::Current().realtimeSinceStartup() : 0;
}

void TimedQueue::Post(double delaySeconds, std::function<void()> action) {
    items_.push_back({Now() + std::max(0.0, delaySeconds), ++seq_, std::move(action)});
}

void TimedQueue::Pump() {
    double now = Now();
    // Actions posted during this pump get a higher number and are passed over, so one that reposts
    // itself with delay 0 cannot keep the loop going.
    uint64_t limit = seq_;
    for (;;) {
        auto best = items_.end();
        for (auto it = items_.begin(); it != items_.end(); ++it)
            if (it->due <= now && it->seq <= limit &&
                (best == items_.end() || it->due < best->due || (it->due == best->due && it->seq < best->seq)))
                best = it;
        if (best == items_.end()) return;
        auto action = std::move(best->action);
        items_.erase(best);
        engine::Guarded("host delivery", action);
    }
}

} // namespace host
