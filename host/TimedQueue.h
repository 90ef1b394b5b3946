#pragma once
// Deliveries due at a time on the frame clock (virtual in tests), made in the input step of a
// frame: due time first, ties in the order they were posted. The host and the SDK stand-ins
// answer through one each.

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class Runtime;
}

namespace host {

class TimedQueue {
public:
    TimedQueue();
    ~TimedQueue();
    TimedQueue(const TimedQueue&) = delete;
    TimedQueue& operator=(const TimedQueue&) = delete;

    // Runs `action` at the first input step at least `delaySeconds` from now.
    void Post(double delaySeconds, std::function<void()> action);
    // Runs what is due now; posts made while it runs wait for a later step.
    void Pump();
    size_t pending() const { return items_.size(); }
    void Clear() { items_.clear(); }

    // Seconds on the frame clock; 0 without a runtime.
    static double Now();

private:
    struct Item {
        double due;
        uint64_t seq;
        std::function<void()> action;
    };
    std::vector<Item> items_;
    uint64_t seq_ = 0;
    engine::Runtime* runtime_ = nullptr;
    int hook_ = 0;
};

} // namespace host
