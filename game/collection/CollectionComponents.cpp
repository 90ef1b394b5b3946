#include "game/collection/CollectionComponents.h"

#include "engine/ComponentRegistry.h"
#include "game/collection/AutoFillMask.h"
#include "game/collection/ChipReceiveLayer.h"
#include "game/collection/IdiomCollLayer.h"
#include "game/collection/IdiomStoryCell.h"
#include "game/collection/IdiomStoryLayer.h"
#include "game/collection/IdiomStoryWord.h"

namespace game {

void RegisterCollectionComponents() {
    auto& r = engine::ComponentRegistry::Get();
    r.Register<AutoFillMask>("AutoFillMask");
    r.Register<IdiomStoryWord>("IdiomStoryWord");
    r.Register<IdiomStoryCell>("IdiomStoryCell");
    r.Register<IdiomCollLayer>("IdiomCollLayer");
    r.Register<IdiomStoryLayer>("IdiomStoryLayer");
    r.Register<ChipReceiveLayer>("ChipReceiveLayer");
}

} // namespace game
