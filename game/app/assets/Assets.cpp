#include "game/app/assets/Assets.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/assets/AssetPacker.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/ProjectPath.h"
#include "game/app/assets/AssetsManifest.h"
#include "game/app/assets/BundleAssetAsync.h"
#include "game/app/assets/Bundles.h"
#include "game/app/assets/DelegateAsset.h"
#include "game/app/assets/SceneAssetAsync.h"
#include "game/app/assets/Utility.h"
#include "game/app/assets/WebAsset.h"

#include <algorithm>
#include <filesystem>

namespace game {

namespace {

// The manifest's tables, checked: an entry whose indices are out of range, whose bundle name is
// not a bundle name or whose path is not a project path is left out and reported.
void TakeManifest(const AssetsManifest& manifest) {
    auto& st = Assets::State();
    st.bundles = manifest.bundles;
    st.bundleAssets.clear();
    int dropped = 0;
    for (const AssetData& a : manifest.assets) {
        const bool inRange = a.bundle >= 0 && static_cast<size_t>(a.bundle) < manifest.bundles.size() &&
                             a.dir >= 0 && static_cast<size_t>(a.dir) < manifest.dirs.size();
        std::string key = inRange ? manifest.dirs[static_cast<size_t>(a.dir)] + "/" + a.name : std::string();
        if (!inRange || !engine::IsValidBundleName(manifest.bundles[static_cast<size_t>(a.bundle)]) ||
            !engine::IsSafeProjectPath(key)) {
            ++dropped;
            continue;
        }
        st.bundleAssets[std::move(key)] = a.bundle;
    }
    if (dropped > 0)
        engine::LogError("manifest asset: " + std::to_string(dropped) +
                         " entries name no valid bundle or path and are left out");
}

} // namespace

Assets::Registry& Assets::State() {
    return engine::Runtime::Current().Singleton<Registry>();
}

void Assets::EnsureBehaviour() {
    auto* go = engine::GameObject::FindRoot("Assets");
    if (go && go->GetComponent<Assets>()) return;
    if (!go) go = engine::GameObject::Create("Assets");
    go->AddComponent<Assets>();
    go->dontDestroyOnLoad = true;
}

void Assets::Initialize(std::function<void()> onSuccess, std::function<void(const std::string&)> onError) {
    EnsureBehaviour();
    RegisterAssetsManifestDecoder();
    auto& settings = Utility::State();
    if (settings.dataPath.empty()) settings.dataPath = Utility::StreamingAssetsPath();
    if (!settings.assetBundleMode) {
        if (onSuccess) onSuccess();
        return;
    }
    auto& st = State();
    const std::string platform = Utility::GetPlatform();
    if (!engine::IsValidBundleName(platform) || platform.find('.') != std::string::npos) {
        if (onError) onError("no bundles for the platform \"" + platform + "\"");
        return;
    }
    st.updatePath = Utility::updatePath();
    const std::string folder =
        Utility::Combine(Utility::Combine(settings.dataPath, Utility::AssetBundles), platform) + "/";
    if (!st.overrideRegistered) {
        st.overrideRegistered = true;
        // A bundle file placed in the update folder wins over the packaged one.
        Bundles::State().OverrideBaseDownloadingUrl.push_back(
            [](const std::string& bundleName) -> std::optional<std::string> {
                const std::string& update = Assets::State().updatePath;
                std::error_code ec;
                if (!update.empty() && std::filesystem::is_regular_file(update + bundleName, ec))
                    return update;
                return std::nullopt;
            });
    }
    Bundles::Initialize(
        folder, platform,
        [onSuccess, onError] {
            auto entry = LoadAsync(std::string(Utility::AssetsManifestAsset), typeid(AssetsManifest));
            entry->completed.AddListener([onSuccess, onError](Asset& a) {
                auto manifest = std::dynamic_pointer_cast<AssetsManifest>(a.asset);
                // The tables are copied out; the entry and its bundle can go.
                a.Release();
                if (!manifest) {
                    if (onError) onError("manifest == null");
                    return;
                }
                if (Utility::State().downloadURL.empty())
                    Utility::State().downloadURL = manifest->downloadURL;
                Bundles::State().activeVariants = manifest->activeVariants;
                TakeManifest(*manifest);
                if (onSuccess) onSuccess();
            });
        },
        onError);
}

bool Assets::GetAssetBundleName(const std::string& path, std::string& assetBundleName) {
    if (path == Utility::AssetsManifestAsset) {
        assetBundleName = std::string(engine::kAssetsManifestBundle);
        return true;
    }
    auto& st = State();
    auto it = st.bundleAssets.find(path);
    if (it == st.bundleAssets.end()) return false;
    assetBundleName = st.bundles[static_cast<size_t>(it->second)];
    return true;
}

std::optional<std::vector<std::string>> Assets::GetAllDependencies(const std::string& path) {
    std::string bundle;
    if (!GetAssetBundleName(path, bundle)) return std::nullopt;
    return Bundles::GetAllDependencies(bundle);
}

std::shared_ptr<Asset> Assets::Load(const std::string& path, const std::type_info& type) {
    return Load(path, type, false);
}

std::shared_ptr<Asset> Assets::LoadAsync(const std::string& path, const std::type_info& type) {
    return Load(path, type, true);
}

std::shared_ptr<Asset> Assets::Load(const std::string& path, const std::type_info& type, bool async) {
    if (path.empty()) {
        engine::LogError("invalid path");
        return nullptr;
    }
    EnsureBehaviour();
    auto& st = State();
    for (auto& a : st.assets)
        if (a->name == path) {
            a->Retain();
            return a;
        }
    std::shared_ptr<Asset> entry;
    std::string bundleName;
    if (GetAssetBundleName(path, bundleName)) {
        if (async)
            entry = std::make_shared<BundleAssetAsync>(bundleName);
        else
            entry = std::make_shared<BundleAsset>(bundleName);
    } else if (Utility::IsUrl(path)) {
        entry = std::make_shared<WebAsset>();
    } else if (!Utility::State().assetBundleMode && Utility::State().loadDelegate) {
        entry = std::make_shared<DelegateAsset>();
    } else {
        entry = std::make_shared<Asset>();
    }
    entry->name = path;
    entry->assetType = &type;
    entry->loadState = LoadState::Init;
    st.assets.push_back(entry);
    entry->Load();
    entry->Retain();
    return entry;
}

std::shared_ptr<SceneAsset> Assets::LoadScene(const std::string& path, bool async, bool addictive) {
    if (path.empty()) {
        engine::LogError("invalid path");
        return nullptr;
    }
    EnsureBehaviour();
    std::shared_ptr<SceneAsset> entry = async ? std::make_shared<SceneAssetAsync>(path, addictive)
                                              : std::make_shared<SceneAsset>(path, addictive);
    std::string bundleName;
    if (GetAssetBundleName(path, bundleName)) entry->assetBundleName = bundleName;
    entry->Load();
    entry->Retain();
    State().assets.push_back(entry);
    return entry;
}

void Assets::UnloadScene(const std::string& path) {
    for (auto& a : State().assets)
        if (a->name == path) {
            Unload(std::shared_ptr<Asset>(a));
            return;
        }
}

void Assets::Unload(const std::shared_ptr<Asset>& asset) {
    if (!asset) return;
    auto& st = State();
    asset->Release();
    for (size_t i = 0; i < st.unusedAssets.size(); ++i)
        if (st.unusedAssets[i]->name == asset->name) {
            auto a = st.unusedAssets[i];
            st.unusedAssets.erase(st.unusedAssets.begin() + static_cast<std::ptrdiff_t>(i));
            a->Unload();
            break;
        }
}

void Assets::Clear() {
    auto& st = State();
    auto all = std::exchange(st.assets, {});
    auto unused = std::exchange(st.unusedAssets, {});
    all.insert(all.end(), unused.begin(), unused.end());
    for (auto& a : all)
        a->Unload();
    Bundles::Clear();
    // A load still waited on ends now, with no object, rather than never.
    for (auto& a : all)
        if (a->completed.listenerCount()) {
            engine::Event<Asset&> handlers = a->completed;
            a->completed.RemoveAllListeners();
            handlers.Invoke(*a);
        }
}

void Assets::Step() {
    auto& st = State();
    for (size_t i = 0; i < st.assets.size();) {
        auto a = st.assets[i];
        if (a->Update() || !a->IsUnused()) {
            ++i;
            continue;
        }
        st.unusedAssets.push_back(a);
        // A handler may have changed the list; find the entry again.
        if (i < st.assets.size() && st.assets[i] == a)
            st.assets.erase(st.assets.begin() + static_cast<std::ptrdiff_t>(i));
        else
            std::erase(st.assets, a);
    }
    auto unused = std::exchange(st.unusedAssets, {});
    for (auto& a : unused)
        a->Unload();
    Bundles::Update();
}

} // namespace game
