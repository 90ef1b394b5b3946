#include "game/app/assets/BundleAssetAsync.h"

#include "game/app/assets/Bundle.h"
#include "game/app/assets/Bundles.h"

namespace game {

void BundleAssetAsync::Load() {
    bundle = Bundles::LoadAsync(assetBundleName);
    if (!bundle) SetError("assetBundle == null");
    loadState = LoadState::LoadAssetBundle;
}

std::string BundleAssetAsync::error() const {
    if (!error_.empty() || !bundle) return error_;
    if (std::string e = bundle->error(); !e.empty()) return e;
    for (auto& dep : bundle->dependencies)
        if (std::string e = dep->error(); !e.empty()) return e;
    return {};
}

bool BundleAssetAsync::isDone() {
    if (!error().empty()) return true;
    switch (loadState) {
    case LoadState::LoadAssetBundle: {
        bool ready = bundle->isDone();
        for (auto& dep : bundle->dependencies)
            ready = dep->isDone() && ready;
        if (!ready) return false;
        // Polling the bundles may have ended one of them with an error.
        if (!error().empty()) return true;
        auto opened = bundle->assetBundle();
        if (!opened) {
            SetError("assetBundle == null");
            return true;
        }
        request_ = ObjectRequest{opened->LoadAsset(name, *assetType)};
        loadState = LoadState::LoadAsset;
        [[fallthrough]];
    }
    case LoadState::LoadAsset:
        asset = request_->asset;
        loadState = LoadState::Loaded;
        return true;
    case LoadState::Loaded:
        return true;
    default:
        return false;
    }
}

float BundleAssetAsync::progress() {
    float b = bundle ? bundle->progress() : 0.0f;
    if (bundle && !bundle->dependencies.empty()) {
        for (auto& dep : bundle->dependencies)
            b += dep->progress();
        b /= static_cast<float>(bundle->dependencies.size() + 1);
    }
    return 0.3f * b + (request_ ? 0.7f : 0.0f);
}

void BundleAssetAsync::Unload() {
    loadState = LoadState::Unload;
    request_.reset();
    BundleAsset::Unload();
}

} // namespace game
