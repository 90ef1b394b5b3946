#pragma once
// The windows of Assets/Res/UI/MarryLayer opened by code (see game/ui/WindowFile.h).

#include "game/home/marry/MarryLayer.h"
#include "game/ui/window/WindowFile.h"

namespace game {

using MarryWindows = WindowList<MarryLayer>;

} // namespace game
