#pragma once
// Which of the upgrade buttons or the hint line stands under the figure. The first four numbers
// match PlayerData::NextLevelUpState.

#include <string_view>

namespace game {

enum class HomeState { Invalid = -1, NothingUpAble = 0, RoleUpAble = 1, WifeUpAble = 2, HouseUpAble = 3, ToTheEnd = 4 };

constexpr std::string_view HomeStateName(HomeState s) {
    switch (s) {
    case HomeState::Invalid: return "Invalid";
    case HomeState::NothingUpAble: return "NothingUpAble";
    case HomeState::RoleUpAble: return "RoleUpAble";
    case HomeState::WifeUpAble: return "WifeUpAble";
    case HomeState::HouseUpAble: return "HouseUpAble";
    case HomeState::ToTheEnd: return "ToTheEnd";
    }
    return "?";
}

} // namespace game
