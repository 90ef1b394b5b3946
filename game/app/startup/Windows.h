#pragma once
// The windows of the start-up (see game/ui/WindowFile.h for how to declare one): the loading
// screen, which the launcher opens as the first scene.

#include "game/app/startup/Loading.h"
#include "game/ui/window/WindowFile.h"

namespace game {

using StartupWindows = WindowList<Loading>;

} // namespace game
