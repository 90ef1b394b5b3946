#pragma once
// The window manager's contract of a window: whether the shared gray background goes behind it, and
// its show step with whatever the opener passed. Windows implement it through Window<Arg>
// (Window.h), which reads the argument once, typed; nothing else implements it.

#include "engine/Task.h"

#include <any>
#include <concepts>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace game {

// The untyped slot a window's argument travels in from the opener to the window's show step.
// Filled by the typed openers (`UIManager::Show<W>(arg)`) and read once by Window<Arg>.
class WindowArgs {
public:
    WindowArgs() = default;
    // A slot is never put in a slot: that would hide its value from the window.
    template <class T>
    requires(!std::same_as<std::decay_t<T>, WindowArgs> && !std::same_as<std::decay_t<T>, std::any>)
        WindowArgs(T&& value)
        : value_(std::forward<T>(value)) {}

    bool has_value() const { return value_.has_value(); }
    const std::type_info& type() const { return value_.type(); }
    // The value when the slot holds exactly a T, else none.
    template <class T>
    T* Get() {
        return std::any_cast<T>(&value_);
    }

private:
    std::any value_;
};

class IWindow {
public:
    virtual ~IWindow() = default;
    virtual bool IsShowGrayBG() const = 0;
    virtual engine::Task<void> OnShowAsync(WindowArgs args) = 0;
};

} // namespace game
