#pragma once
// The base a window writes: its show step takes the argument the window declares.
//
//     class FinishLayer : public Window<FinishArgs> {
//     public:
//         static constexpr std::string_view UIPATH = "InGamePrefabs/FinishLayer";
//     protected:
//         engine::Task<void> OnShow(FinishArgs args) override;
//     };
//     UIManager::Show<FinishLayer>(FinishArgs{level, isTop}).Forget();
//
// `Window<>` takes none (`OnShow()`). The manager's slot is untyped; the one read of it happens
// here. A wrong argument is an error that fails the show (logged, and thrown as
// WrongWindowArgument), never a silent default. A window that may be shown with nothing (opened by
// a path from the command line, or a persistent screen shown again by object) declares an optional
// argument and gets an empty one; any other window fails such a show. The gray background is on
// unless IsShowGrayBG says otherwise.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "game/ui/window/IWindow.h"

#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace game {

// The show step of a window got an argument of another kind than the one it declares. A bad cast
// of the slot, so a caller that catches those catches this too.
class WrongWindowArgument : public std::bad_any_cast {
public:
    explicit WrongWindowArgument(std::string text) : text_(std::move(text)) {}
    const char* what() const noexcept override { return text_.c_str(); }

private:
    std::string text_;
};

namespace detail {
template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

// Logs and throws that `window` was shown with `got` where it takes `expected`.
[[noreturn]] void ThrowWrongWindowArgument(const engine::Component& window, const std::type_info& expected,
                                           const WindowArgs& got);
} // namespace detail

template <class Arg = void>
class Window : public engine::Component, public IWindow {
    static_assert(std::is_same_v<Arg, std::remove_cvref_t<Arg>>, "a window's argument is a plain value type");

public:
    using Argument = Arg;
    bool IsShowGrayBG() const override { return true; }

protected:
    virtual engine::Task<void> OnShow(Arg args) = 0;

private:
    engine::Task<void> OnShowAsync(WindowArgs args) final {
        if (auto* value = args.Get<Arg>()) return OnShow(std::move(*value));
        if constexpr (detail::kIsOptional<Arg>) {
            if (!args.has_value()) return OnShow(Arg{});
        }
        detail::ThrowWrongWindowArgument(*this, typeid(Arg), args);
    }
};

template <>
class Window<void> : public engine::Component, public IWindow {
public:
    using Argument = void;
    bool IsShowGrayBG() const override { return true; }

protected:
    virtual engine::Task<void> OnShow() = 0;

private:
    engine::Task<void> OnShowAsync(WindowArgs args) final {
        if (args.has_value()) detail::ThrowWrongWindowArgument(*this, typeid(void), args);
        return OnShow();
    }
};

} // namespace game
