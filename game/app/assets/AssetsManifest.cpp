#include "game/app/assets/AssetsManifest.h"

#include "engine/AssetLoaders.h"
#include "engine/Log.h"
#include "game/core/JsonRecord.h"

namespace game {

std::shared_ptr<AssetsManifest> AssetsManifest::Parse(std::string_view text, std::string_view path) {
    std::string error;
    auto j = ParseJson(text, &error);
    if (!j || !j->is_object()) {
        engine::LogError("manifest asset " + std::string(path) + " is not a JSON object" +
                         (j ? "" : ": " + error));
        return nullptr;
    }
    auto m = std::make_shared<AssetsManifest>();
    if (!Populate(*m, *j, &error))
        engine::LogError("manifest asset " + std::string(path) + ": " + error +
                         "; the members after it are not read");
    return m;
}

void RegisterAssetsManifestDecoder() {
    engine::AssetLoaders::Get().Register(
        "asset", typeid(AssetsManifest),
        [](const std::string& bytes, const std::string& path) -> engine::AssetPtr {
            return AssetsManifest::Parse(bytes, path);
        });
}

} // namespace game
