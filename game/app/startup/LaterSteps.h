#pragma once
// The start-up steps whose subsystems come later. Each keeps its place in the order, answers at
// once and says so in the log.

#include "engine/Task.h"

namespace game {

class LaterSteps {
public:
    // The patch check before the login: there is no patch updater yet, so no newer patch.
    static engine::Task<void> CheckPatch();
};

} // namespace game
