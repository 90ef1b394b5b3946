#include "game/app/assets/SceneAsset.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/assets/PrefabAsset.h"
#include "game/app/assets/Bundle.h"
#include "game/app/assets/Bundles.h"
#include "game/app/assets/Utility.h"

#include <filesystem>

namespace game {

SceneAsset::SceneAsset(std::string path, bool addictive) {
    name = std::move(path);
    sceneName = std::filesystem::path(name).stem().string();
    loadSceneMode = addictive ? LoadSceneMode::Additive : LoadSceneMode::Single;
    assetType = &typeid(engine::PrefabAsset);
}

void SceneAsset::Load() {
    if (assetBundleName.empty()) {
        LoadSceneNow();
        return;
    }
    bundle = Bundles::Load(assetBundleName);
    if (!bundle) return;
    Bundles::Complete(*bundle);
    LoadSceneNow();
}

std::shared_ptr<engine::PrefabAsset> SceneAsset::FindScene() {
    engine::AssetPtr found;
    if (bundle) {
        if (auto opened = bundle->assetBundle()) found = opened->LoadAsset(name, typeid(engine::PrefabAsset));
    } else if (auto& load = Utility::State().loadDelegate; load && !Utility::State().assetBundleMode) {
        found = load(name, typeid(engine::PrefabAsset));
    }
    return std::dynamic_pointer_cast<engine::PrefabAsset>(found);
}

void SceneAsset::LoadSceneNow() {
    auto scene = FindScene();
    if (!scene) {
        SetError("scene not found: " + name);
        return;
    }
    if (loadSceneMode == LoadSceneMode::Single) {
        std::vector<engine::GameObject*> gone;
        for (auto& r : engine::Runtime::Current().roots())
            if (!r->dontDestroyOnLoad) gone.push_back(r.get());
        for (auto* go : gone)
            engine::Destroy(go);
    }
    root_ = engine::Instantiate(*scene);
    loadState = LoadState::Loaded;
}

void SceneAsset::Unload() {
    if (bundle) bundle->Release();
    bundle = nullptr;
    if (auto* go = root_.Get()) engine::Destroy(go);
    root_ = nullptr;
}

} // namespace game
