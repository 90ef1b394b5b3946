/*
 * Logs that no guide is watched when the base monitor is armed.
 */
#include "game/core/GuideMonitor.h"

#include "engine/Log.h"

namespace game {

void GuideMonitor::Arm() {
    engine::LogInfo("GuideMonitor.Init: no guides are installed; no guide is watched");
}

} // namespace game
