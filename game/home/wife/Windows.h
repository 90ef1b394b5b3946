#pragma once
// The windows of Assets/Res/UI/WifeLayer opened by code (see game/ui/WindowFile.h).

#include "game/home/wife/WifeDisplayLayer.h"
#include "game/home/wife/WifeLayer.h"
#include "game/ui/window/WindowFile.h"

namespace game {

using WifeWindows = WindowList<WifeLayer, WifeDisplayLayer>;

} // namespace game
