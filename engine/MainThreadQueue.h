#pragma once
// Actions for the main thread, posted from any thread. The runtime owns the one queue from its
// start, so a poster needs nothing but the runtime: no singleton or scene object is built on the
// posting thread.

#include <deque>
#include <functional>
#include <mutex>

namespace engine {

class MainThreadQueue {
public:
    void Post(std::function<void()> action);
    // Main thread: runs the queued actions oldest first, including those queued while it runs.
    void Drain();
    size_t Count() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> actions_;
};

} // namespace engine
