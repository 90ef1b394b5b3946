#include "game/core/GuideMonitor.h"

#include "engine/Log.h"

namespace game {

void GuideMonitor::Init() {
    if (initialized_) return;
    initialized_ = true;
    engine::LogInfo("GuideMonitor.Init: the first-play guides are not built yet; no guide is watched");
}

} // namespace game
