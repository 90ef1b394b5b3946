#include "engine/AssetLoaders.h"

#include <algorithm>
#include <cctype>

namespace engine {

AssetLoaders& AssetLoaders::Get() {
    static AssetLoaders loaders;
    return loaders;
}

void AssetLoaders::Register(std::string extension, const std::type_info& kind, Decoder decoder) {
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    for (auto& e : entries_)
        if (e.extension == extension && e.kind == std::type_index(kind)) {
            e.decoder = std::move(decoder);
            return;
        }
    entries_.push_back({std::move(extension), std::type_index(kind), std::move(decoder)});
}

const AssetLoaders::Decoder* AssetLoaders::Find(std::string_view path, const std::type_info& kind) const {
    auto dot = path.rfind('.');
    if (dot == std::string_view::npos) return nullptr;
    std::string ext(path.substr(dot + 1));
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    for (auto& e : entries_)
        if (e.extension == ext && e.kind == std::type_index(kind)) return &e.decoder;
    return nullptr;
}

} // namespace engine
