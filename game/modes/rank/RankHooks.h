#pragma once
// What the leaderboards need of the modes beside them. Each entry starts as a seam; the mode that
// answers installs it once, at boot (game/core/Hook.h).

#include "game/core/Hook.h"

namespace game {

struct RankHooks {
    RankHooks();
    static RankHooks& Instance();

    // The task id of today's challenge, or of the last one the player's record holds (0 for none):
    // today's challenge ranking is asked for it. The seam answers 0.
    Hook<int()> challengeTaskId;
};

} // namespace game
