#pragma once
// Reading JSON that comes from outside the program (files, saves, bundles, server replies).
//
// Parsing refuses text nested deeper than a bound before the deeper values are built: the
// library copies and destroys trees recursively (an ordered object even copies a nested member
// while it is still parsing the members after it), so deep input would overflow the stack.
//
// Numbers are read checked against the range of the type they land in; a number out of range
// counts as a value of the wrong type rather than wrapping.

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Deep enough for every file we write (window files nest two levels per node).
inline constexpr int MaxJsonDepth = 256;

class JsonDepthError : public std::runtime_error {
public:
    explicit JsonDepthError(int maxDepth)
        : std::runtime_error("JSON nested deeper than " + std::to_string(maxDepth) + " levels") {}
};

// The parsed text; throws JsonDepthError past `maxDepth` nested arrays and objects, and the
// library's parse error for text that is not JSON.
template <class J = nlohmann::ordered_json>
J ParseJsonText(std::string_view text, int maxDepth = MaxJsonDepth) {
    auto guard = [maxDepth](int depth, typename J::parse_event_t event, J&) {
        // `depth` counts the containers around this one.
        if ((event == J::parse_event_t::object_start || event == J::parse_event_t::array_start) &&
            depth >= maxDepth)
            throw JsonDepthError(maxDepth);
        return true;
    };
    return J::parse(text, guard);
}

// As ParseJsonText, but none (with `error` set) instead of throwing.
template <class J = nlohmann::ordered_json>
std::optional<J> TryParseJsonText(std::string_view text, std::string* error = nullptr,
                                  int maxDepth = MaxJsonDepth) {
    try {
        return ParseJsonText<J>(text, maxDepth);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

// Why TryParseJsonObject refused a text.
enum class JsonObjectFault { TooLarge, TooDeep, NotJson, NotObject };

// Outside text that must be one object of at most `maxBytes`: none (with `fault` set) for
// anything else.
template <class J = nlohmann::ordered_json>
std::optional<J> TryParseJsonObject(std::string_view text, size_t maxBytes, int maxDepth, JsonObjectFault& fault) {
    auto refuse = [&fault](JsonObjectFault why) {
        fault = why;
        return std::optional<J>();
    };
    if (text.size() > maxBytes) return refuse(JsonObjectFault::TooLarge);
    try {
        J root = ParseJsonText<J>(text, maxDepth);
        if (!root.is_object()) return refuse(JsonObjectFault::NotObject);
        return root;
    } catch (const JsonDepthError&) {
        return refuse(JsonObjectFault::TooDeep);
    } catch (const std::exception&) {
        return refuse(JsonObjectFault::NotJson);
    }
}

// `j` as a T when it is a number that fits T: integers take only whole numbers in range, floating
// types any finite number in range. Booleans and everything else are none.
template <class T, class J>
std::optional<T> JsonNumber(const J& j) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    if constexpr (std::is_integral_v<T>) {
        if (j.is_number_unsigned()) {
            auto v = j.template get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
            return static_cast<T>(v);
        }
        if (j.is_number_integer()) {
            auto v = j.template get<int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                    return std::nullopt;
            } else {
                if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                    v > static_cast<int64_t>(std::numeric_limits<T>::max()))
                    return std::nullopt;
            }
            return static_cast<T>(v);
        }
        return std::nullopt;
    } else {
        if (!j.is_number()) return std::nullopt;
        auto v = j.template get<double>();
        if (!std::isfinite(v) || v > static_cast<double>(std::numeric_limits<T>::max()) ||
            v < -static_cast<double>(std::numeric_limits<T>::max()))
            return std::nullopt;
        return static_cast<T>(v);
    }
}

// What a number that JsonNumber refused was expected to be, for error texts.
template <class T>
const char* JsonNumberKind() {
    return std::is_integral_v<T> ? "a whole number in range" : "a number in range";
}

} // namespace engine
