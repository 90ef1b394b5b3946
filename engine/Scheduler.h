#pragma once
// Suspended coroutines waiting for a frame or a time, and every live coroutine frame
// (so the runtime can free them at shutdown).

#include "engine/Task.h"

#include <cstdint>
#include <queue>
#include <unordered_set>
#include <vector>

namespace engine::detail {

class Scheduler {
public:
    ~Scheduler();

    void Schedule(WaitClock clock, double dueOrZero, Continuation c);
    // Resumes what is due: last frame's next-frame waits, then timed waits, oldest first.
    // Waits scheduled while this runs wait for a later frame.
    void RunDue(double realNow, double gameNow);

    void RegisterFrame(std::coroutine_handle<> h) { frames_.insert(h.address()); }
    void UnregisterFrame(std::coroutine_handle<> h) { frames_.erase(h.address()); }
    size_t liveFrames() const { return frames_.size(); }
    size_t pendingWaits() const { return nextFrame_.size() + real_.size() + game_.size(); }
    // Frees every suspended frame without resuming it.
    void DestroyAllFrames();

    std::shared_ptr<RoutineOwner> pendingOwner;

private:
    struct Timed {
        double due;
        uint64_t seq;
        Continuation c;
        bool operator>(const Timed& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    using TimedQueue = std::priority_queue<Timed, std::vector<Timed>, std::greater<Timed>>;
    void RunTimed(TimedQueue& q, double now, uint64_t seqLimit);

    std::vector<Continuation> nextFrame_;
    TimedQueue real_, game_;
    uint64_t seq_ = 0;
    std::unordered_set<void*> frames_;
};

} // namespace engine::detail
