#pragma once
// The windows of Assets/Res/UI/Challenge (and the tips offer in Common) opened by code (see
// game/ui/WindowFile.h). Its leaderboard is game/modes/rank's, the level creator game/modes/creator's.

#include "game/modes/challenge/ChallengeFinishLayer.h"
#include "game/modes/challenge/ChallengeLayer.h"
#include "game/modes/challenge/CheckTipPanel.h"
#include "game/modes/challenge/InChallenge.h"
#include "game/modes/challenge/RewardLayer.h"
#include "game/ui/dialogs/OkLayer.h"
#include "game/ui/window/WindowFile.h"

#include <string>
#include <string_view>

namespace game {

// Before the creator: what making a level asks of the player.
struct CreateTipLayer : WindowFile<OkPara> {
    static constexpr std::string_view UIPATH = "Challenge/CreateTipLayer";
};

using ChallengeWindows =
    WindowList<ChallengeLayer, InChallenge, ChallengeFinishLayer, RewardLayer, CheckTipPanel, CreateTipLayer>;

} // namespace game
