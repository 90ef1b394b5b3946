#pragma once
// The token of one listener added with `Subscribe` (of an `Event`, or of a board's bus): destroying
// it, or `Reset`, takes the listener off. Keep it as a member of the listener's owner, so the
// listener ends with the owner and nobody writes unsubscribe code. A token may outlive what it was
// subscribed to; then it does nothing.

#include <functional>
#include <utility>

namespace engine {

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    // `cancel` takes the listener off; it must do nothing once its list is gone.
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& o) noexcept : cancel_(std::exchange(o.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            cancel_ = std::exchange(o.cancel_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Takes the listener off now; harmless when already off.
    void Reset() {
        if (auto cancel = std::exchange(cancel_, nullptr)) cancel();
    }
    // False once reset (or when never subscribed).
    bool active() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

} // namespace engine
