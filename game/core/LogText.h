#pragma once
// The text the logger writes for any value: "null" for none (a null pointer, an empty optional
// or handle), the value's own text otherwise: strings as they are, numbers and booleans
// written out, scene objects and components by their object's name, anything else through its
// stream output.

#include "engine/Handle.h"

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

template <class T>
std::string LogText(const T& value);

namespace detail {
template <class T>
concept Streamable = requires(std::ostream& os, const T& v) { os << v; };
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSmartPointer : std::false_type {};
template <class T>
struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
template <class T, class D>
struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<engine::Handle<T>> : std::true_type {};
} // namespace detail

template <class T>
std::string LogText(const T& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, std::nullptr_t>) {
        return "null";
    } else if constexpr (std::is_convertible_v<const V&, std::string_view> && !std::is_pointer_v<V>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
        return value ? std::string(value) : "null";
    } else if constexpr (std::is_same_v<V, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_arithmetic_v<V>) {
        std::ostringstream os;
        os << value;
        return os.str();
    } else if constexpr (std::is_pointer_v<V>) {
        return value ? LogText(*value) : "null";
    } else if constexpr (detail::IsOptional<V>::value || detail::IsSmartPointer<V>::value) {
        return value ? LogText(*value) : "null";
    } else if constexpr (detail::IsHandle<V>::value) {
        return value.Get() ? LogText(*value.Get()) : "null";
    } else if constexpr (requires { std::string(value.name()); }) {
        return std::string(value.name()); // a scene object
    } else if constexpr (requires { value.gameObject()->name(); }) {
        return value.gameObject() ? std::string(value.gameObject()->name()) : "null"; // a component
    } else if constexpr (detail::Streamable<V>) {
        std::ostringstream os;
        os << value;
        return os.str();
    } else {
        static_assert(detail::Streamable<V>, "LogText needs a value the logger can write");
        return {};
    }
}

} // namespace game
