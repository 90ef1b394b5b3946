#include "engine/MainThreadQueue.h"

#include "engine/Runtime.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> action) {
    if (!action) return;
    std::lock_guard guard(mutex_);
    actions_.push_back(std::move(action));
}

void MainThreadQueue::Drain() {
    for (;;) {
        std::function<void()> action;
        {
            std::lock_guard guard(mutex_);
            if (actions_.empty()) return;
            action = std::move(actions_.front());
            actions_.pop_front();
        }
        // Run outside the lock: an action may post again, and another thread may post meanwhile.
        Guarded("main-thread action", action);
    }
}

size_t MainThreadQueue::Count() const {
    std::lock_guard guard(mutex_);
    return actions_.size();
}

} // namespace engine
