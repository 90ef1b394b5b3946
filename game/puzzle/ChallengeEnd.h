#pragma once
// What a challenge board's controller asks of the daily challenge mode, which lives above the
// puzzle, once the board is solved: record the finish and open the reward or the result window.
// The mode installs it at boot; until then a seam logs and opens nothing.

#include "engine/Task.h"
#include "game/core/Hook.h"

namespace game {

struct ChallengeEnd {
    ChallengeEnd();
    static ChallengeEnd& Instance();

    // Done when the window that follows the solved board is shown.
    Hook<engine::Task<void>()> finish;
};

} // namespace game
