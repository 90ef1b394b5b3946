#include "game/app/startup/StartupComponents.h"

#include "game/app/startup/Loading.h"
#include "game/app/startup/UpdateNoticePanel.h"

#include "engine/ComponentRegistry.h"

namespace game {

void RegisterStartupComponents() {
    engine::ComponentRegistry::Get().Register<Loading>("Loading");
    engine::ComponentRegistry::Get().Register<UpdateNoticePanel>("UpdateNoticePanel");
}

} // namespace game
