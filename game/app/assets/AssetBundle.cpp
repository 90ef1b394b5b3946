#include "game/app/assets/AssetBundle.h"

#include "engine/AssetLoaders.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/BundleAssetSource.h"
#include "engine/render/Texture.h"

namespace game {

AssetBundle::AssetBundle(std::unique_ptr<engine::Bundle> bundle)
    : source_(std::make_unique<engine::BundleAssetSource>()) {
    if (bundle) {
        bundleName_ = bundle->name();
        name = bundleName_;
        path = bundle->file().string();
    }
    source_->Add(std::move(bundle));
}

AssetBundle::~AssetBundle() = default;

const std::string& AssetBundle::bundleName() const {
    return bundleName_;
}

bool AssetBundle::Contains(std::string_view path) const {
    return source_ && source_->BundleFor(path) != nullptr;
}

engine::AssetPtr AssetBundle::LoadAsset(const std::string& path, const std::type_info& kind) {
    if (!Contains(path) || !CanDecode(path, kind)) return nullptr;
    return source_->Load(path, kind);
}

std::optional<std::string> AssetBundle::ReadBytes(std::string_view path) const {
    if (!source_) return std::nullopt;
    const engine::Bundle* b = source_->BundleFor(path);
    return b ? b->Read(path) : std::nullopt;
}

void AssetBundle::Unload() {
    source_.reset();
}

bool CanDecode(std::string_view path, const std::type_info& kind) {
    auto& loaders = engine::AssetLoaders::Get();
    // A sprite is cut from the texture decoded for the same path.
    return loaders.Find(path, kind) ||
           (kind == typeid(engine::Sprite) && loaders.Find(path, typeid(engine::Texture)));
}

} // namespace game
