#include "game/ui/effects/Destoryer.h"

#include "engine/Log.h"

namespace game {

void Destoryer::ToDestory() {
    if (!opObject) return;
    engine::LogInfo("object destory, object name=" + opObject->name());
    engine::Destroy(opObject.Get());
}

} // namespace game
