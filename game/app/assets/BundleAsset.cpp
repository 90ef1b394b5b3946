#include "game/app/assets/BundleAsset.h"

#include "game/app/assets/Bundle.h"
#include "game/app/assets/Bundles.h"

namespace game {

void BundleAsset::Load() {
    bundle = Bundles::Load(assetBundleName);
    if (bundle) Bundles::Complete(*bundle);
    auto opened = bundle ? bundle->assetBundle() : nullptr;
    if (!opened) {
        SetError("assetBundle == null");
        return;
    }
    asset = opened->LoadAsset(name, *assetType);
    loadState = LoadState::Loaded;
}

void BundleAsset::Unload() {
    if (bundle) bundle->Release();
    bundle = nullptr;
    asset = nullptr;
}

} // namespace game
