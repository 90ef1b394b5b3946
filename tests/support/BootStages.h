#pragma once
// The game's own boot (game/app/startup/boot/GameBoot.h) for tests and benches: the stages a
// fixture names, silent, over the asset source and the native host the fixture set up itself.

#include "game/app/startup/boot/GameBoot.h"

namespace testsupport {

// True when every stage named ran.
inline bool BootStages(unsigned stages) {
    GameBootOptions options{};
    options.stages = stages;
    options.silent = 1;
    options.assetsReady = 1;
    options.hostReady = 1;
    return GameBoot(&options) == kGameBootOk;
}

} // namespace testsupport
