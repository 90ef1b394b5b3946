#pragma once
// The registry of load entries by project path, and the behaviour on the scene object "Assets"
// whose Update is the layer's per-frame step. A path is loaded once and its entry shared by every
// later load; the path table from the manifest asset says which bundle packs a path. The registry
// lives in a runtime singleton, so every test starts with an empty one.

#include "engine/Component.h"
#include "game/app/assets/Asset.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace game {

class SceneAsset;

class Assets final : public engine::Component {
public:
    struct Registry {
        std::vector<std::string> bundles;                  // the manifest's bundle names
        std::unordered_map<std::string, int> bundleAssets; // project path → index into `bundles`
        std::vector<std::shared_ptr<Asset>> assets;        // live entries, in creation order
        std::vector<std::shared_ptr<Asset>> unusedAssets;
        std::string updatePath;
        bool overrideRegistered = false;
    };
    static Registry& State();

    // Prepares the layer; exactly one of the callbacks runs once: from a later per-frame step, or
    // at once when the layer runs without bundles or has no platform to open bundles for.
    static void Initialize(std::function<void()> onSuccess, std::function<void(const std::string&)> onError);

    // The entry of `path`, new or shared; none (logged "invalid path") for an empty path.
    static std::shared_ptr<Asset> Load(const std::string& path, const std::type_info& type);
    static std::shared_ptr<Asset> LoadAsync(const std::string& path, const std::type_info& type);
    static std::shared_ptr<Asset> Load(const std::string& path, const std::type_info& type, bool async);
    template <class T>
    static std::shared_ptr<Asset> Load(const std::string& path) {
        return Load(path, typeid(T));
    }
    template <class T>
    static std::shared_ptr<Asset> LoadAsync(const std::string& path) {
        return LoadAsync(path, typeid(T));
    }

    static bool GetAssetBundleName(const std::string& path, std::string& assetBundleName);
    static std::optional<std::vector<std::string>> GetAllDependencies(const std::string& path);

    // A new scene entry for every call (scenes are not shared), holding one reference.
    static std::shared_ptr<SceneAsset> LoadScene(const std::string& path, bool async, bool addictive);
    // Drops one reference on the first live entry of `path`; the per-frame step then unloads it.
    static void UnloadScene(const std::string& path);

    static void Unload(const std::shared_ptr<Asset>& asset);
    // Unloads every entry and bundle; loads still waiting end with no object.
    static void Clear();

    // Creates the scene object "Assets" with this behaviour when there is none, so the per-frame
    // step runs from the first use of the layer on.
    static void EnsureBehaviour();
    // The per-frame step: completes entries, releases unreferenced ones, then runs the bundle step.
    static void Step();

    void Update() override { Step(); }
};

} // namespace game
