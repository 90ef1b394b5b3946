#pragma once
// Decoders from a file's bytes to an asset, by file extension and asset kind. Engine modules
// register theirs (pictures, sounds, window files); every asset source (folder tree, bundles)
// decodes through the same table.

#include "engine/Asset.h"

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class AssetLoaders {
public:
    // bytes and project path → the asset, or none with the reason logged.
    using Decoder = std::function<AssetPtr(const std::string& bytes, const std::string& path)>;

    static AssetLoaders& Get();  // process-wide: decoders are fixed per program

    // `extension` without the dot, lower case ("png", "prefab", "mp3").
    void Register(std::string extension, const std::type_info& kind, Decoder decoder);
    // The decoder for a path's extension that yields exactly `kind`; none when absent.
    const Decoder* Find(std::string_view path, const std::type_info& kind) const;

private:
    struct Entry {
        std::string extension;
        std::type_index kind;
        Decoder decoder;
    };
    std::vector<Entry> entries_;
};

} // namespace engine
