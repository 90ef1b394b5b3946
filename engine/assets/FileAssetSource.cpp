/*
 * Answers a load from the cache, or else checks the path, decodes the bytes a subclass fetches and
 * keeps the result. A sprite over a decodable texture goes back through Load, so the texture gets
 * a cache entry of its own. Only successes are kept: a failed load is tried and logged again on
 * the next call.
 */
#include "engine/assets/FileAssetSource.h"

#include "engine/AssetLoaders.h"
#include "engine/Log.h"
#include "engine/assets/ProjectPath.h"
#include "engine/render/Texture.h"

namespace engine {

AssetPtr FileAssetSource::Load(std::string_view pathView, const std::type_info& kind) {
    std::string path(pathView);
    auto key = std::make_pair(path, std::type_index(kind));
    // Asking the cache before the path check is sound, since only paths that passed it are ever
    // stored.
    if (auto it = loaded_.find(key); it != loaded_.end()) return it->second;
    if (!IsSafeProjectPath(path)) {
        LogError("asset path not allowed: \"" + path + "\"");
        return nullptr;
    }
    AssetPtr asset = Decode(path, kind);
    if (!asset) return nullptr;
    asset->path = path;
    asset->name = PathStem(path);
    loaded_.emplace(std::move(key), asset);
    return asset;
}

AssetPtr FileAssetSource::Decode(const std::string& path, const std::type_info& kind) {
    auto& loaders = AssetLoaders::Get();
    if (kind == typeid(Sprite) && loaders.Find(path, typeid(Texture))) {
        // This recursion is one level deep, because the inner call asks for a Texture and skips
        // this branch.
        auto tex = std::dynamic_pointer_cast<Texture>(Load(path, typeid(Texture)));
        if (!tex) return nullptr;
        auto sprite = Sprite::Whole(tex);
        if (auto settings = SpriteSettings(path)) settings->ApplyTo(*sprite, path);
        return sprite;
    }
    // Checked by path before any bytes are read, then again by the fetched format, which can
    // differ: "X.png" may come from "X.svg".
    if (!loaders.Find(path, kind)) {
        LogError("cannot load " + path + " as " + KindName(kind) + ": no decoder for that kind of file");
        return nullptr;
    }
    std::optional<File> file = Fetch(path);
    if (!file) return nullptr;
    const AssetLoaders::Decoder* decoder = loaders.Find(file->format, kind);
    if (!decoder) {
        LogError("cannot load " + path + " (from " + file->format + ") as " + KindName(kind));
        return nullptr;
    }
    AssetPtr asset = (*decoder)(file->bytes, path);
    if (!asset) {
        LogError("cannot load " + path + ": its bytes do not decode as " + KindName(kind));
        return nullptr;
    }
    if (auto* sprite = dynamic_cast<Sprite*>(asset.get()))
        if (auto settings = SpriteSettings(path)) settings->ApplyTo(*sprite, path);
    return asset;
}

} // namespace engine
