#pragma once
// An asset source over files addressed by project path (the folder tree, bundles): it finds the
// decoder for the path and kind, decodes once per (path, kind) and keeps the result, so every
// caller shares one asset. A sprite shares the texture loaded for the same path and takes its
// import settings from the source. Failures return none with an error naming the path.

#include "engine/Asset.h"
#include "engine/assets/SpriteImport.h"

#include <map>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>

namespace engine {

class FileAssetSource : public AssetSource {
public:
    AssetPtr Load(std::string_view path, const std::type_info& kind) final;

    // How many (path, kind) pairs are loaded and kept.
    size_t loadedCount() const { return loaded_.size(); }

protected:
    struct File {
        std::string bytes;
        // The file the bytes came from, whose extension picks the decoder ("X.svg" behind "X.png").
        std::string format;
    };
    // The bytes behind `path` (already checked to be a safe project path); none, with the reason
    // logged, when there are none.
    virtual std::optional<File> Fetch(const std::string& path) = 0;
    // The sprite settings for the picture at `path`, none for the defaults.
    virtual std::optional<SpriteImport> SpriteSettings(const std::string& path) = 0;

private:
    AssetPtr Decode(const std::string& path, const std::type_info& kind);
    std::map<std::pair<std::string, std::type_index>, AssetPtr, std::less<>> loaded_;
};

} // namespace engine
