#pragma once
// The leaderboard windows opened by code (see game/ui/WindowFile.h).

#include "game/modes/rank/ChallengeRankPanel.h"
#include "game/modes/rank/RankPanel.h"
#include "game/modes/rank/SelfQuesRankPanel.h"
#include "game/ui/window/WindowFile.h"

namespace game {

using RankWindows = WindowList<RankPanel, ChallengeRankPanel, SelfQuesRankPanel>;

} // namespace game
