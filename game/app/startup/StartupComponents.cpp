#include "game/app/startup/StartupComponents.h"

#include "game/app/startup/Loading.h"

#include "engine/ComponentRegistry.h"

namespace game {

void RegisterStartupComponents() {
    engine::ComponentRegistry::Get().Register<Loading>("Loading");
}

} // namespace game
