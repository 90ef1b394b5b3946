#pragma once
// The windows of Assets/Res/UI/Judge opened by code (see game/ui/WindowFile.h).

#include "game/modes/judge/JudgeLayer.h"
#include "game/ui/window/WindowFile.h"

namespace game {

using JudgeWindows = WindowList<JudgeLayer>;

} // namespace game
