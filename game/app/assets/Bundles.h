#pragma once
// The registry of opened bundle files: each file is opened once, together with the bundles it
// needs, and shared. Asynchronous opens wait in a queue; at most MAX_LOAD_SIZE_PERFREME of them
// run at once. Bundles nobody references are closed by the per-frame step. Every bundle name is
// checked before it becomes part of a file path, so none can reach outside its folder.

#include "engine/assets/BundleManifest.h"
#include "game/app/assets/Bundle.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class Bundles {
public:
    // Bundle name → the folder to open it from, or none to leave it to the next one.
    using OverrideDataPathDelegate = std::function<std::optional<std::string>(const std::string& bundleName)>;

    struct Registry {
        Registry() = default;
        Registry(const Registry&) = delete;
        Registry& operator=(const Registry&) = delete;
        ~Registry();

        // 0 or less: no queue, every asynchronous open starts at once.
        int MAX_LOAD_SIZE_PERFREME = 3;
        // How much of a file one asynchronous open reads in a frame.
        size_t bytesReadPerFrame = size_t{4} << 20;
        std::vector<std::shared_ptr<Bundle>> bundles; // open or opening, in creation order
        std::vector<std::shared_ptr<Bundle>> unusedBundles;
        std::vector<std::shared_ptr<Bundle>> ready2Load; // asynchronous opens waiting for a slot
        std::vector<std::shared_ptr<Bundle>> loading;    // asynchronous opens in flight
        std::vector<std::string> activeVariants;
        std::string dataPath; // packaged bundle folder, with a trailing separator
        std::optional<engine::BundleManifest> manifest;
        std::vector<OverrideDataPathDelegate> OverrideBaseDownloadingUrl; // asked before dataPath
    };
    // This runtime's registry.
    static Registry& State();

    // Opens the platform's manifest bundle from `path`; exactly one of the callbacks runs, from a
    // later per-frame step.
    static void Initialize(std::string path, std::string platform, std::function<void()> onSuccess,
                           std::function<void(const std::string&)> onError);

    static std::shared_ptr<Bundle> Load(const std::string& assetBundleName);
    static std::shared_ptr<Bundle> LoadAsync(const std::string& assetBundleName);
    // None (logged) for an empty or unsafe name, or before the manifest is loaded.
    static std::shared_ptr<Bundle> Load(const std::string& assetBundleName, bool isLoadingAssetBundleManifest,
                                        bool asyncMode);

    static std::string GetDataPath(const std::string& bundleName);
    static std::string RemapVariantName(const std::string& assetBundleName);
    static void LoadDependencies(Bundle& bundle, const std::string& assetBundleName, bool asyncRequest);
    static void UnloadDependencies(Bundle& bundle);
    // Every bundle the named one needs; none when the manifest is not loaded or does not list it.
    static std::optional<std::vector<std::string>> GetAllDependencies(const std::string& bundle);

    static void Unload(const std::shared_ptr<Bundle>& bundle);
    static void Unload(const std::string& assetBundleName);
    static void Clear();

    // Finishes opening the bundle and the bundles it needs now (a synchronous load needs them).
    static void Complete(Bundle& bundle);

    // The per-frame bundle step: starts queued opens, then completes and releases bundles.
    static void Update();
};

} // namespace game
