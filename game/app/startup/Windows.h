#pragma once
// The windows of the start-up (see game/ui/WindowFile.h for how to declare one): the loading
// screen, which the launcher opens as the first scene, and the forced-update notice.

#include "game/app/startup/Loading.h"
#include "game/app/startup/UpdateNoticePanel.h"
#include "game/ui/window/WindowFile.h"

namespace game {

using StartupWindows = WindowList<Loading, UpdateNoticePanel>;

} // namespace game
