#pragma once
// Task<T>: a C++20 coroutine that starts at once, runs to its first wait and resumes on the
// main thread. Waits: NextFrame(), Delay(ms) on real time, WaitSeconds(s) on scaled game time,
// WaitUntil(condition, pollMs). A failure reaches whoever awaits the task; a Forget()-ed task,
// or one nobody ever awaits, reaches only the log.
//
// One rule for every co_await: await a named object, never a temporary made in the same
// expression (`auto load = Load(path); co_await load;`, not `co_await Load(path);` or
// `co_await WaitUntil([&] {...})` with a capturing lambda). GCC 12 may destroy such a temporary
// twice, and a lambda's captures then read freed memory.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// The failure of a routine whose owner was disabled or destroyed, or that was stopped.
class TaskCancelled : public std::runtime_error {
public:
    TaskCancelled() : std::runtime_error("routine stopped") {}
};

namespace detail {

// Who a routine belongs to; a cancelled owner ends the routine at its next resume.
struct RoutineOwner {
    virtual ~RoutineOwner() = default;
    virtual bool Cancelled() const = 0;
    bool stopped = false;
};

struct PromiseBase;

struct Continuation {
    PromiseBase* promise = nullptr;
    std::coroutine_handle<> handle;
    explicit operator bool() const { return static_cast<bool>(handle); }
};

struct TaskStateBase {
    std::exception_ptr error;
    bool done = false;
    bool forgotten = false;
    bool observed = false;
    std::vector<Continuation> continuations;
    ~TaskStateBase();
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

struct PromiseBase {
    std::shared_ptr<RoutineOwner> owner;
    std::coroutine_handle<> self;

    void Register(std::coroutine_handle<> h);
    ~PromiseBase();
    bool Cancelled() const { return owner && (owner->stopped || owner->Cancelled()); }
    // Ends this frame as cancelled and hands back what awaited it.
    virtual std::vector<Continuation> CancelFrame() = 0;
};

void LogTaskFailure(const std::exception_ptr& error);
// The handle to resume for a continuation, after ending any cancelled routines on the way.
std::coroutine_handle<> ResolveResume(Continuation c);
void Resume(Continuation c);
void ResumeAll(std::vector<Continuation> cs);

template <class P>
Continuation MakeContinuation(std::coroutine_handle<P> h) {
    PromiseBase* pb = nullptr;
    if constexpr (std::is_base_of_v<PromiseBase, P>) pb = &h.promise();
    return {pb, h};
}

// Ends a coroutine: records completion, destroys the frame and resumes its awaiters.
struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
        auto state = h.promise().state;
        state->done = true;
        auto conts = std::exchange(state->continuations, {});
        if (state->error && conts.empty() && state->forgotten) {
            state->observed = true;
            LogTaskFailure(state->error);
        }
        h.destroy();
        if (conts.empty()) return std::noop_coroutine();
        auto last = conts.back();
        conts.pop_back();
        ResumeAll(std::move(conts));
        return ResolveResume(last);
    }
    void await_resume() noexcept {}
};

template <class T>
struct TaskAwaiter {
    std::shared_ptr<TaskState<T>> s;
    bool await_ready() const noexcept { return s->done; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        s->continuations.push_back(MakeContinuation(h));
    }
    T await_resume() {
        if (s->error) {
            s->observed = true;
            std::rethrow_exception(s->error);
        }
        if constexpr (!std::is_void_v<T>) {
            if constexpr (std::is_copy_constructible_v<T>)
                return *s->value;
            else
                return std::move(*s->value);
        }
    }
};

} // namespace detail

template <class T = void>
class [[nodiscard]] Task;

namespace detail {

template <class T>
struct PromiseCommon : PromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { state->error = std::current_exception(); }
    std::vector<Continuation> CancelFrame() override {
        auto s = state;
        s->done = true;
        s->error = std::make_exception_ptr(TaskCancelled());
        s->observed = true; // a stopped routine is not a failure worth logging
        auto conts = std::exchange(s->continuations, {});
        self.destroy();
        return conts;
    }
};

template <class T>
struct Promise : PromiseCommon<T> {
    Promise() { this->Register(std::coroutine_handle<Promise>::from_promise(*this)); }
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& v) {
        this->state->value.emplace(std::forward<U>(v));
    }
};

template <>
struct Promise<void> : PromiseCommon<void> {
    Promise() { this->Register(std::coroutine_handle<Promise>::from_promise(*this)); }
    Task<void> get_return_object();
    void return_void() {}
};

} // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using State = detail::TaskState<T>;

    Task() = default;
    explicit Task(std::shared_ptr<State> s) : s_(std::move(s)) {}

    bool IsValid() const { return static_cast<bool>(s_); }
    bool IsCompleted() const { return s_ && s_->done; }
    bool IsFaulted() const { return s_ && s_->done && s_->error; }
    bool IsCancelled() const {
        if (!IsFaulted()) return false;
        try {
            std::rethrow_exception(s_->error);
        } catch (const TaskCancelled&) {
            return true;
        } catch (...) {
            return false;
        }
    }

    // Nobody will await this task: a failure is logged when it ends (or now, if it has).
    void Forget() {
        if (!s_) return;
        s_->forgotten = true;
        if (s_->done && s_->error && !s_->observed) {
            s_->observed = true;
            detail::LogTaskFailure(s_->error);
        }
    }

    // The result of a completed task; rethrows its failure.
    decltype(auto) Result() const {
        detail::TaskAwaiter<T> a{s_};
        return a.await_resume();
    }

    detail::TaskAwaiter<T> operator co_await() const { return {s_}; }

    template <class U = T>
    requires(!std::is_void_v<U>) static Task FromResult(U v) {
        auto s = std::make_shared<State>();
        s->value.emplace(std::move(v));
        s->done = true;
        return Task(s);
    }

private:
    std::shared_ptr<State> s_;
};

template <class T>
Task<T> detail::Promise<T>::get_return_object() {
    return Task<T>(this->state);
}
inline Task<void> detail::Promise<void>::get_return_object() {
    return Task<void>(this->state);
}

inline Task<void> CompletedTask() {
    auto s = std::make_shared<detail::TaskState<void>>();
    s->done = true;
    return Task<void>(s);
}

// Completes a task from outside a coroutine (a callback, a host answer, a tween's end).
template <class T = void>
class TaskSource {
public:
    Task<T> GetTask() const { return Task<T>(s_); }
    bool IsDone() const { return s_->done; }

    template <class... U>
    bool SetResult(U&&... v) {
        if (s_->done) return false;
        if constexpr (!std::is_void_v<T>) s_->value.emplace(std::forward<U>(v)...);
        Finish();
        return true;
    }
    bool SetException(std::exception_ptr e) {
        if (s_->done) return false;
        s_->error = std::move(e);
        Finish();
        return true;
    }

private:
    void Finish() {
        s_->done = true;
        detail::ResumeAll(std::exchange(s_->continuations, {}));
    }
    std::shared_ptr<detail::TaskState<T>> s_ = std::make_shared<detail::TaskState<T>>();
};

// ---- waits ----

namespace detail {
enum class WaitClock { Frame, Real, Game };
void ScheduleWait(WaitClock clock, double seconds, Continuation c);
} // namespace detail

struct WaitAwaiter {
    detail::WaitClock clock;
    double seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::ScheduleWait(clock, seconds, detail::MakeContinuation(h));
    }
    void await_resume() const noexcept {}
};

// Resumes in the task step of the next frame.
inline WaitAwaiter NextFrame() {
    return {detail::WaitClock::Frame, 0};
}
// Resumes once `ms` milliseconds of real (unscaled) time have passed; at the earliest next frame.
inline WaitAwaiter Delay(double ms) {
    return {detail::WaitClock::Real, ms / 1000.0};
}
// Resumes once `seconds` of scaled game time have passed; at the earliest next frame.
inline WaitAwaiter WaitSeconds(double seconds) {
    return {detail::WaitClock::Game, seconds};
}

// Checks the condition now and then every `pollMs` of real time until it holds.
Task<void> WaitUntil(std::function<bool()> condition, int pollMs);
// Yields `frames` frames (none for 0 or less).
Task<void> WaitFrames(int frames);

} // namespace engine
