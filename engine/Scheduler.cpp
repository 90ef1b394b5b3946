/*
 * Keeps suspended coroutines in a next-frame list and two time-ordered queues. RunDue takes each
 * due wait out before resuming it, so the resumed code can schedule again. Live frames are tracked
 * apart from waits.
 */
#include "engine/Scheduler.h"

namespace engine::detail {

Scheduler::~Scheduler() {
    DestroyAllFrames();
}

void Scheduler::Schedule(WaitClock clock, double due, Continuation c) {
    switch (clock) {
    case WaitClock::Frame:
        nextFrame_.push_back(c);
        break;
    case WaitClock::Real:
        real_.push({due, seq_++, c});
        break;
    case WaitClock::Game:
        game_.push({due, seq_++, c});
        break;
    }
}

void Scheduler::RunTimed(TimedQueue& q, double now, uint64_t seqLimit) {
    while (!q.empty() && q.top().due <= now && q.top().seq < seqLimit) {
        auto c = q.top().c;
        q.pop();
        Resume(c);
    }
}

void Scheduler::RunDue(double realNow, double gameNow) {
    // Waits added during this pass get numbers from here up: with limit 5, a zero delay numbered 5
    // stays queued.
    uint64_t limit = seq_;
    auto frame = std::move(nextFrame_);
    nextFrame_.clear();
    for (auto& c : frame)
        Resume(c);
    RunTimed(real_, realNow, limit);
    RunTimed(game_, gameNow, limit);
}

void Scheduler::DestroyAllFrames() {
    nextFrame_.clear();
    real_ = {};
    game_ = {};
    // Destroying a frame unregisters it, so walk a copy.
    while (!frames_.empty()) {
        auto frames = frames_;
        // A frame that an earlier destroy already ended erases as 0, which prevents a second
        // destroy.
        for (void* f : frames)
            if (frames_.erase(f)) std::coroutine_handle<>::from_address(f).destroy();
    }
}

} // namespace engine::detail
