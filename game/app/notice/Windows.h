#pragma once
// The windows of the notice board (Assets/Res/UI/Notify) opened by code (see game/ui/WindowFile.h).

#include "game/app/notice/NotifyPanel.h"
#include "game/ui/window/WindowFile.h"

namespace game {

using NoticeWindows = WindowList<NotifyPanel>;

} // namespace game
