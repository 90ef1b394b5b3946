#pragma once
// What the player record needs of the modes built after it (the daily challenge, the judge mode,
// the chip store). Those register their handlers here; an unset handler does nothing.

#include "game/core/JsonRecord.h"
#include "game/data/net/Requets.h"

#include <functional>

namespace game {

struct ModeHooks {
    static ModeHooks& Instance();

    // ChallengeData.ConfigOpen and ConfigOpenHour.
    std::function<void(bool)> challengeConfigOpen;
    std::function<void(int, int)> challengeConfigOpenHour;
    // JudgeData.parseData with the "typo" member of the login data.
    std::function<void(const Json&)> parseActivityData;
    // JudgeData.loadJudgeState.
    std::function<void()> loadJudgeState;
    // The judge state the full user push carries.
    std::function<JudgeSyncState()> judgeSyncState;
    // The earlier HTML5 edition's "judgeState" and "chipInfo" objects; a throw is logged.
    std::function<void(const Json&)> importWebJudgeState;
    std::function<void(const Json&)> importWebChipInfo;
};

} // namespace game
