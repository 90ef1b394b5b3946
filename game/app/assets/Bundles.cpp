#include "game/app/assets/Bundles.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/assets/Bundle.h"
#include "game/app/assets/BundleAsync.h"
#include "game/app/assets/Utility.h"
#include "game/app/assets/WebBundle.h"

#include <algorithm>
#include <climits>

namespace game {

namespace {

void Erase(std::vector<std::shared_ptr<Bundle>>& list, const Bundle* b) {
    std::erase_if(list, [b](auto& x) { return x.get() == b; });
}

} // namespace

Bundles::Registry::~Registry() {
    // Bundles that need each other would otherwise keep each other alive.
    for (auto* list : {&bundles, &unusedBundles, &ready2Load, &loading})
        for (auto& b : *list)
            b->dependencies.clear();
}

Bundles::Registry& Bundles::State() {
    return engine::Runtime::Current().Singleton<Registry>();
}

void Bundles::Initialize(std::string path, std::string platform, std::function<void()> onSuccess,
                         std::function<void(const std::string&)> onError) {
    State().dataPath = std::move(path);
    auto bundle = Load(platform, true, true);
    if (!bundle) {
        if (onError)
            onError(platform.empty() ? "assetBundleName == null" : "bundle name not allowed: " + platform);
        return;
    }
    bundle->completed.AddListener([onSuccess, onError](Asset& a) {
        auto& b = static_cast<Bundle&>(a);
        std::string error = b.error();
        std::optional<engine::BundleManifest> manifest;
        if (error.empty()) {
            auto opened = b.assetBundle();
            auto text = opened ? opened->ReadBytes(engine::BundleManifest::kObjectName) : std::nullopt;
            if (text) manifest = engine::BundleManifest::Parse(*text, b.name);
            if (!manifest) error = b.name + ": AssetBundleManifest == null";
        }
        // The file is closed now; the step running this handler lets the bundle go.
        if (auto opened = b.assetBundle()) opened->Unload();
        b.asset = nullptr;
        b.Release();
        if (!error.empty()) {
            if (onError) onError(error);
            return;
        }
        State().manifest = std::move(manifest);
        if (onSuccess) onSuccess();
    });
}

std::shared_ptr<Bundle> Bundles::Load(const std::string& assetBundleName) {
    return Load(assetBundleName, false, false);
}

std::shared_ptr<Bundle> Bundles::LoadAsync(const std::string& assetBundleName) {
    return Load(assetBundleName, false, true);
}

std::shared_ptr<Bundle> Bundles::Load(const std::string& assetBundleName, bool isLoadingAssetBundleManifest,
                                      bool asyncMode) {
    auto& st = State();
    if (assetBundleName.empty()) {
        engine::LogError("assetBundleName == null");
        return nullptr;
    }
    std::string name = assetBundleName;
    if (!isLoadingAssetBundleManifest) {
        if (!st.manifest) {
            engine::LogError("Please initialize AssetBundleManifest by calling Bundles.Initialize()");
            return nullptr;
        }
        name = RemapVariantName(name);
    }
    if (!engine::IsValidBundleName(name)) {
        engine::LogError("bundle name not allowed: \"" + name + "\"");
        return nullptr;
    }
    const std::string file = GetDataPath(name) + name;
    for (auto& b : st.bundles)
        if (b->name == file) {
            b->Retain();
            return b;
        }
    std::shared_ptr<Bundle> bundle;
    const bool web = Utility::IsUrl(file);
    if (web) {
        auto w = std::make_shared<WebBundle>();
        w->cache = !isLoadingAssetBundleManifest;
        if (st.manifest) w->hash = st.manifest->GetAssetBundleHash(name);
        bundle = std::move(w);
    } else if (asyncMode) {
        bundle = std::make_shared<BundleAsync>();
    } else {
        bundle = std::make_shared<Bundle>();
    }
    bundle->name = file;
    bundle->bundleName = name;
    st.bundles.push_back(bundle);
    if (st.MAX_LOAD_SIZE_PERFREME > 0 && (asyncMode || web)) {
        st.ready2Load.push_back(bundle);
    } else {
        bundle->Load();
    }
    if (!isLoadingAssetBundleManifest) LoadDependencies(*bundle, name, asyncMode);
    bundle->Retain();
    return bundle;
}

std::string Bundles::GetDataPath(const std::string& bundleName) {
    auto& st = State();
    // A copy: a callback may register another.
    auto overrides = st.OverrideBaseDownloadingUrl;
    for (auto& o : overrides)
        if (o)
            if (auto folder = o(bundleName)) return *folder;
    return st.dataPath;
}

std::string Bundles::RemapVariantName(const std::string& assetBundleName) {
    auto& st = State();
    if (!st.manifest) return assetBundleName;
    const std::string base = assetBundleName.substr(0, assetBundleName.find('.'));
    const std::vector<std::string> variants = st.manifest->GetAllAssetBundlesWithVariant();
    int best = INT_MAX;
    int bestIndex = -1;
    for (size_t i = 0; i < variants.size(); ++i) {
        const std::string& v = variants[i];
        auto dot = v.find('.');
        if (v.substr(0, dot) != base) continue;
        std::string variant = dot == std::string::npos ? std::string() : v.substr(dot + 1);
        auto it = std::find(st.activeVariants.begin(), st.activeVariants.end(), variant);
        int found =
            it == st.activeVariants.end() ? INT_MAX - 1 : static_cast<int>(it - st.activeVariants.begin());
        if (found < best) {
            best = found;
            bestIndex = static_cast<int>(i);
        }
    }
    if (best == INT_MAX - 1)
        engine::LogWarning(
            "Ambiguous asset bundle variant chosen because there was no matching active variant: " +
            variants[static_cast<size_t>(bestIndex)]);
    return bestIndex != -1 ? variants[static_cast<size_t>(bestIndex)] : assetBundleName;
}

void Bundles::LoadDependencies(Bundle& bundle, const std::string& assetBundleName, bool asyncRequest) {
    auto deps = GetAllDependencies(assetBundleName);
    if (!deps) return;
    for (const std::string& dep : *deps)
        if (auto d = Load(dep, false, asyncRequest)) bundle.dependencies.push_back(std::move(d));
}

void Bundles::UnloadDependencies(Bundle& bundle) {
    for (auto& d : bundle.dependencies)
        Unload(d);
    bundle.dependencies.clear();
}

std::optional<std::vector<std::string>> Bundles::GetAllDependencies(const std::string& bundle) {
    auto& st = State();
    if (!st.manifest) return std::nullopt;
    const auto* deps = st.manifest->GetAllDependencies(bundle);
    if (!deps) return std::nullopt;
    return *deps;
}

void Bundles::Unload(const std::shared_ptr<Bundle>& bundle) {
    if (!bundle) return;
    auto& st = State();
    bundle->Release();
    for (size_t i = 0; i < st.unusedBundles.size(); ++i)
        if (st.unusedBundles[i]->name == bundle->name) {
            auto b = st.unusedBundles[i];
            st.unusedBundles.erase(st.unusedBundles.begin() + static_cast<std::ptrdiff_t>(i));
            b->Unload();
            break;
        }
}

void Bundles::Unload(const std::string& assetBundleName) {
    auto& st = State();
    const std::string file = GetDataPath(assetBundleName) + assetBundleName;
    for (auto& b : st.bundles)
        if (b->name == file) {
            Unload(std::shared_ptr<Bundle>(b));
            return;
        }
}

void Bundles::Clear() {
    auto& st = State();
    auto all = std::exchange(st.bundles, {});
    auto unused = std::exchange(st.unusedBundles, {});
    st.ready2Load.clear();
    st.loading.clear();
    all.insert(all.end(), unused.begin(), unused.end());
    for (auto& b : all) {
        b->dependencies.clear();
        b->Unload();
    }
}

void Bundles::Complete(Bundle& bundle) {
    auto& st = State();
    // The dependency list is already complete, so one level reaches every bundle needed.
    std::vector<Bundle*> todo{&bundle};
    for (auto& d : bundle.dependencies)
        todo.push_back(d.get());
    for (Bundle* b : todo) {
        Erase(st.ready2Load, b);
        b->Complete();
    }
}

void Bundles::Update() {
    auto& st = State();
    if (st.MAX_LOAD_SIZE_PERFREME > 0) {
        const auto max = static_cast<size_t>(st.MAX_LOAD_SIZE_PERFREME);
        if (!st.ready2Load.empty() && st.loading.size() < max) {
            for (size_t i = 0;
                 st.loading.size() < max && i < std::min(max - st.loading.size(), st.ready2Load.size());) {
                auto b = st.ready2Load[i];
                if (b->loadState != LoadState::Init) {
                    ++i;
                    continue;
                }
                b->Load();
                st.loading.push_back(b);
                st.ready2Load.erase(st.ready2Load.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        std::erase_if(st.loading, [](auto& b) {
            return b->loadState == LoadState::Loaded || b->loadState == LoadState::Unload;
        });
    }
    for (size_t i = 0; i < st.bundles.size();) {
        auto b = st.bundles[i];
        if (b->Update() || !b->IsUnused()) {
            ++i;
            continue;
        }
        st.unusedBundles.push_back(b);
        for (auto& d : b->dependencies)
            d->Release();
        b->dependencies.clear();
        // A handler may have changed the list; find the bundle again.
        if (i < st.bundles.size() && st.bundles[i] == b)
            st.bundles.erase(st.bundles.begin() + static_cast<std::ptrdiff_t>(i));
        else
            Erase(st.bundles, b.get());
    }
    auto unused = std::exchange(st.unusedBundles, {});
    for (auto& b : unused) {
        Erase(st.ready2Load, b.get());
        Erase(st.loading, b.get());
        b->Unload();
    }
}

} // namespace game
