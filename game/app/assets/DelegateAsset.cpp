#include "game/app/assets/DelegateAsset.h"

#include "game/app/assets/Utility.h"

namespace game {

void DelegateAsset::Load() {
    auto& load = Utility::State().loadDelegate;
    if (load) asset = load(name, *assetType);
    loadState = LoadState::Loaded;
}

} // namespace game
