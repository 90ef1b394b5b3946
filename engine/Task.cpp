/*
 * Connects coroutine frames to the runtime's scheduler and decides how a suspended one goes on. A
 * wait becomes a continuation with a due time. On resuming, ResolveResume first checks for a
 * cancelled owner.
 */
#include "engine/Task.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scheduler.h"

namespace engine {
namespace detail {

TaskStateBase::~TaskStateBase() {
    // An error already rethrown or logged is marked observed, so it is not logged again here.
    if (error && !observed) LogTaskFailure(error);
}

void PromiseBase::Register(std::coroutine_handle<> h) {
    self = h;
    if (!Runtime::Exists()) return;
    auto& s = Runtime::Current().scheduler();
    // The exchange gives the owner to one coroutine only; those created afterwards get none until
    // it is set again.
    owner = std::exchange(s.pendingOwner, nullptr);
    s.RegisterFrame(h);
}

PromiseBase::~PromiseBase() {
    if (Runtime::Exists()) Runtime::Current().scheduler().UnregisterFrame(self);
}

void LogTaskFailure(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const TaskCancelled&) {
    } catch (const MissingObjectError& e) {
        LogError(std::string("task failed on a missing object: ") + e.what());
    } catch (const std::exception& e) {
        LogError(std::string("task failed: ") + e.what());
    } catch (...) {
        LogError("task failed with an unknown error");
    }
}

std::coroutine_handle<> ResolveResume(Continuation c) {
    while (c.handle) {
        if (!c.promise || !c.promise->Cancelled()) return c.handle;
        // CancelFrame destroys the frame, so c.promise dangles from here. With awaiters A, B and
        // C, A and B go through ResumeAll first and C goes round the loop.
        auto next = c.promise->CancelFrame();
        if (next.empty()) break;
        c = next.back();
        next.pop_back();
        ResumeAll(std::move(next));
    }
    return std::noop_coroutine();
}

void Resume(Continuation c) {
    ResolveResume(c).resume();
}

void ResumeAll(std::vector<Continuation> cs) {
    for (auto& c : cs)
        Resume(c);
}

void ScheduleWait(WaitClock clock, double seconds, Continuation c) {
    auto& rt = Runtime::Current();
    double due = 0;
    if (clock == WaitClock::Real) due = rt.frameClock().Now() + seconds;
    if (clock == WaitClock::Game) due = rt.time().time + seconds;
    rt.scheduler().Schedule(clock, due, c);
}

} // namespace detail

Task<void> WaitUntil(std::function<bool()> condition, int pollMs) {
    // A condition that already holds ends the task without any wait.
    while (!condition())
        co_await Delay(pollMs);
}

Task<void> WaitFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        co_await NextFrame();
}

} // namespace engine
