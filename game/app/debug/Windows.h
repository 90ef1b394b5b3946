#pragma once
// The windows of Assets/Res/UI/Debug opened by code (see game/ui/WindowFile.h); developer builds only.

#include "game/app/debug/DebugLayer.h"
#include "game/ui/window/WindowFile.h"

namespace game {

using DebugWindows = WindowList<DebugLayer>;

} // namespace game
