#pragma once
// A scene load: a window-file tree (".prefab") built as a scene root. Single mode first destroys
// every scene root that does not survive scene changes, so the new tree replaces the scene;
// additive mode builds it beside them. The scene comes from its bundle when the path is packed,
// else from the development folder tree. Unloading destroys the tree the load built. Scenes are
// not shared: every LoadScene makes its own entry.

#include "engine/Handle.h"
#include "game/app/assets/Asset.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
class PrefabAsset;
} // namespace engine

namespace game {

class Bundle;

enum class LoadSceneMode { Single, Additive };

class SceneAsset : public Asset {
public:
    SceneAsset(std::string path, bool addictive);

    LoadSceneMode loadSceneMode = LoadSceneMode::Single;
    std::string sceneName; // the file name without its extension
    std::string assetBundleName;
    std::shared_ptr<Bundle> bundle;

    // The tree this load built; none before, or when the scene could not be found.
    engine::GameObject* root() const { return root_.Get(); }

    float progress() override { return 1.0f; }
    void Load() override;
    void Unload() override;

protected:
    // Builds the scene now; a scene that cannot be found sets the error and builds nothing.
    void LoadSceneNow();

private:
    std::shared_ptr<engine::PrefabAsset> FindScene();

    engine::Handle<engine::GameObject> root_;
};

} // namespace game
