#pragma once
// The windows of the home screen (Assets/Res/UI/Home) opened by code (see game/ui/WindowFile.h).
// The windows of modes built later are opened by path from Home and are not listed here.

#include "game/home/Home.h"
#include "game/home/NamePanel.h"
#include "game/ui/WindowFile.h"

namespace game {

using HomeWindows = WindowList<Home, HeroPanel, HousePanel>;

} // namespace game
