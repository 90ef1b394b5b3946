#include "game/app/startup/LaterSteps.h"

#include "engine/Log.h"

namespace game {

engine::Task<void> LaterSteps::CheckPatch() {
    engine::LogInfo("patch check: the patch updater is not built yet; no newer patch");
    co_return;
}

} // namespace game
