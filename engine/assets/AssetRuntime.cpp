/*
 * Builds an asset source over a project folder or over packed bundles and makes it the current
 * one. Both calls register the decoders first, then hand the new source to Install, which gives
 * ownership to a runtime singleton and points the shared current-source slot at it.
 */
#include "engine/assets/AssetRuntime.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/assets/AssetDecoders.h"
#include "engine/assets/BundleAssetSource.h"
#include "engine/assets/FolderAssetSource.h"

namespace engine {

namespace {

struct AssetSourceOwner {
    std::unique_ptr<AssetSource> source;
    ~AssetSourceOwner() {
        // Clears the slot only if it still points here, so a source set by someone else stays.
        if (source && CurrentAssetSource() == source.get()) SetAssetSource(nullptr);
    }
};

template <class T>
T* Install(std::unique_ptr<T> source) {
    // The current-source slot must be older than the owner: singletons die newest first, and the
    // owner's destructor still reads the slot.
    CurrentAssetSource();
    auto& owner = Runtime::Current().Singleton<AssetSourceOwner>();
    T* raw = source.get();
    // The slot moves to the new source before the next line destroys the previous one, so it does
    // not point at a dead object.
    SetAssetSource(raw);
    owner.source = std::move(source);
    return raw;
}

} // namespace

FolderAssetSource* UseFolderAssets(const std::filesystem::path& root) {
    RegisterAssetDecoders();
    std::error_code ec;
    if (!std::filesystem::is_directory(root / "Assets", ec)) {
        LogError("no Assets folder in " + root.string());
        return nullptr;
    }
    return Install(std::make_unique<FolderAssetSource>(root));
}

BundleAssetSource* UseBundles(const std::filesystem::path& folder) {
    RegisterAssetDecoders();
    auto source = BundleAssetSource::OpenFolder(folder);
    if (!source) return nullptr;
    return Install(std::move(source));
}

} // namespace engine
