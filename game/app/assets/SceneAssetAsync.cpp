#include "game/app/assets/SceneAssetAsync.h"

#include "game/app/assets/Bundle.h"
#include "game/app/assets/Bundles.h"

namespace game {

void SceneAssetAsync::Load() {
    if (assetBundleName.empty()) {
        request_.emplace();
        loadState = LoadState::LoadAsset;
        return;
    }
    bundle = Bundles::LoadAsync(assetBundleName);
    loadState = LoadState::LoadAssetBundle;
}

bool SceneAssetAsync::isDone() {
    switch (loadState) {
    case LoadState::LoadAssetBundle: {
        if (!bundle) return true;
        auto failed = [](Bundle& b) { return !b.error().empty(); };
        bool ready = bundle->isDone();
        for (auto& dep : bundle->dependencies)
            ready = dep->isDone() && ready;
        if (failed(*bundle)) {
            SetError(bundle->error());
            return true;
        }
        for (auto& dep : bundle->dependencies)
            if (failed(*dep)) return true;
        if (!ready) return false;
        request_.emplace();
        loadState = LoadState::LoadAsset;
        [[fallthrough]];
    }
    case LoadState::LoadAsset:
        if (!request_->finished) {
            request_->finished = true;
            LoadSceneNow();
        }
        loadState = LoadState::Loaded;
        return true;
    case LoadState::Loaded:
        return true;
    default:
        return false;
    }
}

float SceneAssetAsync::progress() {
    const float scene = request_ ? (request_->finished ? 1.0f : 0.0f) : 0.0f;
    if (!bundle) return scene;
    float b = bundle->progress();
    if (!bundle->dependencies.empty()) {
        for (auto& dep : bundle->dependencies)
            b += dep->progress();
        b /= static_cast<float>(bundle->dependencies.size() + 1);
    }
    return 0.3f * b + 0.7f * scene;
}

void SceneAssetAsync::Unload() {
    SceneAsset::Unload();
    request_.reset();
    loadState = LoadState::Unload;
}

} // namespace game
