#pragma once
// The base a window writes: its show step takes the argument the window declares.
//
//     class JudgeLayer : public Window<JudgeArgs> {
//     public:
//         static constexpr std::string_view UIPATH = "JudgeLayer/JudgeLayer";
//     protected:
//         engine::Task<void> OnShow(JudgeArgs args) override;
//     };
//     UIManager::Show<JudgeLayer>(JudgeArgs{...}).Forget();
//
// `Window<>` takes none (`OnShow()`). The manager's slot is untyped; the one cast from it happens
// here. A wrong argument is an error that fails the show, never a silent default. A window shown
// again by object with nothing (a persistent screen brought back) gets an empty optional when its
// argument is optional, and an error otherwise. The gray background is on unless IsShowGrayBG says
// otherwise.

#include "engine/GameObject.h"
#include "game/ui/IWindow.h"

#include <any>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace game {

// The show step of a window got an argument of another kind than the one it declares.
class WrongWindowArgument : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

namespace detail {
template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

[[noreturn]] void ThrowWrongWindowArgument(const engine::Component& window, const std::type_info& expected,
                                           const std::any& got);
} // namespace detail

template <class Arg = void>
class Window : public engine::Component, public IWindow {
public:
    using Argument = Arg;
    bool IsShowGrayBG() const override { return true; }

protected:
    virtual engine::Task<void> OnShow(Arg args) = 0;

private:
    engine::Task<void> OnShowAsync(std::any args) final {
        if (auto* value = std::any_cast<Arg>(&args)) return OnShow(std::move(*value));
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
    engine::Task<void> OnShowAsync(std::any args) final {
        if (args.has_value()) detail::ThrowWrongWindowArgument(*this, typeid(void), args);
        return OnShow();
    }
};

} // namespace game
