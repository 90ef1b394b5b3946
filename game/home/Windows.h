#pragma once
// The windows of the home screen (Assets/Res/UI/Home) opened by code (see game/ui/WindowFile.h).

#include "game/home/Home.h"
#include "game/home/NamePanel.h"
#include "game/ui/window/WindowFile.h"

#include <string_view>

namespace game {

using HomeWindows = WindowList<Home, HeroPanel, HousePanel>;

} // namespace game
