#include "game/modes/creator/CreatorComponents.h"

#include "game/modes/builder/IdiomTile.h"
#include "game/modes/creator/CreateByNameBar.h"
#include "game/modes/creator/CreateController.h"
#include "game/modes/creator/CreateTilesManager.h"
#include "game/modes/creator/CreateToolbar.h"
#include "game/modes/creator/InCreation.h"

#include "engine/ComponentRegistry.h"

namespace game {

void RegisterCreatorComponents() {
    auto& r = engine::ComponentRegistry::Get();
    r.Register<InCreation>("InCreation");
    r.Register<CreateController>("CreateController");
    r.Register<CreateTilesManager>("CreateTilesManager");
    r.Register<CreateToolbar>("CreateToolbar");
    r.Register<IdiomTile>("IdiomTile");
    r.Register<CreateByNameBar>("CreateByNameBar");
}

} // namespace game
