/*
 * Ties the story windows' component classes to the names they are created by, so a window loaded
 * from a file can build them.
 */
#include "game/home/stories/CollectionComponents.h"

#include "engine/ComponentRegistry.h"
#include "game/home/stories/AutoFillMask.h"
#include "game/home/stories/ChipReceiveLayer.h"
#include "game/home/stories/IdiomCollLayer.h"
#include "game/home/stories/IdiomStoryCell.h"
#include "game/home/stories/IdiomStoryLayer.h"
#include "game/home/stories/IdiomStoryWord.h"

namespace game {

void RegisterCollectionComponents() {
    // The strings are the lookup keys: renaming a class is harmless, but changing its string
    // breaks files that use it.
    auto& r = engine::ComponentRegistry::Get();
    r.Register<AutoFillMask>("AutoFillMask");
    r.Register<IdiomStoryWord>("IdiomStoryWord");
    r.Register<IdiomStoryCell>("IdiomStoryCell");
    r.Register<IdiomCollLayer>("IdiomCollLayer");
    r.Register<IdiomStoryLayer>("IdiomStoryLayer");
    r.Register<ChipReceiveLayer>("ChipReceiveLayer");
}

} // namespace game
