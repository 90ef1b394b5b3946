#include "game/data/account/AccountComponents.h"

#include "game/data/account/AutoSave.h"

#include "engine/ComponentRegistry.h"

namespace game {

void RegisterAccountComponents() {
    auto& r = engine::ComponentRegistry::Get();
    if (!r.Find("AutoSave")) r.Register<AutoSave>("AutoSave");
}

} // namespace game
