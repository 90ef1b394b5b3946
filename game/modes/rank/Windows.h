#pragma once
// The leaderboard windows opened by code (see game/ui/WindowFile.h).

#include "game/modes/rank/RankPanel.h"
#include "game/ui/window/WindowFile.h"

namespace game {

using RankWindows = WindowList<RankPanel>;

} // namespace game
