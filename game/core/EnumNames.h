#pragma once
// Member names of the enums that are read from text at run time. C++ keeps no enum names, so an
// enum that needs them lists them once here, beside its declaration's values.

#include "game/core/GameDefines.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace game {

template <class E>
struct EnumNames; // specialised per enum: `static constexpr std::array items` of {name, member}

template <>
struct EnumNames<GameDefines::GameMode> {
    static constexpr std::array<std::pair<std::string_view, GameDefines::GameMode>, 3> items{{
        {"Normal", GameDefines::GameMode::Normal},
        {"Challenge", GameDefines::GameMode::Challenge},
        {"Create", GameDefines::GameMode::Create},
    }};
};

// The member of that exact name; none for any other text.
template <class E>
constexpr std::optional<E> Str2Enum(std::string_view text) {
    for (const auto& [name, member] : EnumNames<E>::items)
        if (name == text) return member;
    return std::nullopt;
}

} // namespace game
