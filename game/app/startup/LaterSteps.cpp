#include "game/app/startup/LaterSteps.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "game/core/GameGlobal.h"

namespace game {

engine::Task<void> LaterSteps::CheckPatch() {
    engine::LogInfo("patch check: the patch updater is not built yet; no newer patch");
    co_return;
}

void LaterSteps::StartNotifications() {
    // The scheduler's component type arrives with local notifications.
    if (engine::ComponentRegistry::Get().Find("Notify")) {
        GameGlobal::Instance().Notify();
        return;
    }
    engine::LogInfo("local notifications are not built yet; none scheduled");
}

} // namespace game
