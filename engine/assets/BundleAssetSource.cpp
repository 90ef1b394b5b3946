/*
 * Serves asset bytes and sprite settings from a list of open bundles. Both kinds of request find
 * their bundle through BundleFor, and the list only grows at its end, so a path that one bundle
 * serves keeps being served by it. A whole folder is opened all or nothing, while single bundles
 * can be added at any time.
 */
#include "engine/assets/BundleAssetSource.h"

#include "engine/Log.h"

namespace engine {

std::unique_ptr<BundleAssetSource> BundleAssetSource::OpenFolder(const std::filesystem::path& folder) {
    auto index = BundleIndex::Read(folder);
    if (!index) return nullptr;
    auto source = std::make_unique<BundleAssetSource>();
    // A bad bundle does not end the loop, so one run logs all the bad ones before the folder is
    // refused.
    bool ok = true;
    for (const std::string& name : index->bundles) {
        auto bundle = Bundle::Open(folder / BundleIndex::FileNameOf(name));
        if (!bundle) {
            ok = false;
            continue;
        }
        // The index and the bundle's own table must agree, so a "ui.bundle" that calls itself
        // "configs" is refused.
        if (bundle->name() != name) {
            LogError("bundle " + bundle->file().string() + " calls itself \"" + bundle->name() +
                     "\", not \"" + name + "\"");
            ok = false;
            continue;
        }
        source->Add(std::move(bundle));
    }
    if (!ok) {
        LogError("the bundles in " + folder.string() + " are incomplete; not used");
        return nullptr;
    }
    return source;
}

bool BundleAssetSource::Open(const std::filesystem::path& file) {
    auto bundle = Bundle::Open(file);
    if (!bundle) return false;
    Add(std::move(bundle));
    return true;
}

void BundleAssetSource::Add(std::unique_ptr<Bundle> bundle) {
    // Null is dropped here, so the lookups can use each element unchecked.
    if (bundle) bundles_.push_back(std::move(bundle));
}

const Bundle* BundleAssetSource::BundleFor(std::string_view path) const {
    for (auto& b : bundles_)
        if (b->Contains(path)) return b.get();
    return nullptr;
}

std::optional<FileAssetSource::File> BundleAssetSource::Fetch(const std::string& path) {
    const Bundle* b = BundleFor(path);
    if (!b) {
        LogError("asset not found: " + path + " (in no open bundle)");
        return std::nullopt;
    }
    auto bytes = b->Read(path);
    if (!bytes) return std::nullopt;
    // The asked path doubles as the format: its extension picks the decoder, not the entry's kind.
    return File{std::move(*bytes), path};
}

std::optional<SpriteImport> BundleAssetSource::SpriteSettings(const std::string& path) {
    const Bundle* b = BundleFor(path);
    const BundleEntry* e = b ? b->Find(path) : nullptr;
    return e ? e->sprite : std::nullopt;
}

} // namespace engine
