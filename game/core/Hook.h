#pragma once
// A function that a lower subsystem calls and a higher one answers. It starts as the lower one's
// seam (a plain answer, or empty: such callers test it first); the boot installs the real answer
// once. A second Install means two subsystems answer the same call and boot order alone would pick
// the winner, so it throws HookInstalledTwice naming the hook, and the boot stops on it. Tests put
// a stand-in in with Substitute, over whatever is there.

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace game {

class HookInstalledTwice : public std::logic_error {
public:
    explicit HookInstalledTwice(const std::string& hook)
        : std::logic_error("hook " + hook + " installed twice") {}
};

template <class Signature>
class Hook;

template <class R, class... Args>
class Hook<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;

    explicit Hook(const char* name, Function seam = {}) : name_(name), fn_(std::move(seam)) {}
    Hook(const Hook&) = delete;
    Hook& operator=(const Hook&) = delete;

    void Install(Function fn) {
        if (installed_) throw HookInstalledTwice(name_);
        fn_ = std::move(fn);
        installed_ = true;
    }
    // A test's stand-in; it does not count as the install.
    void Substitute(Function fn) { fn_ = std::move(fn); }

    bool installed() const { return installed_; }
    const char* name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    R operator()(Args... args) const { return fn_(std::forward<Args>(args)...); }

private:
    const char* name_;
    Function fn_;
    bool installed_ = false;
};

} // namespace game
