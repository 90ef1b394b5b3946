#include "game/ui/effects/DisactiveSetter.h"

#include "game/core/GameUtil.h"

#include "engine/Log.h"

namespace game {

void DisactiveSetter::ToDisactive() {
    if (!ToDisactiveObject) return;
    GameUtil::SetActiveEx(ToDisactiveObject.Get(), false);
    engine::LogInfo("object set dis active, object name=" + ToDisactiveObject->name());
}

} // namespace game
