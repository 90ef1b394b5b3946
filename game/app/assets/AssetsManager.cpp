#include "game/app/assets/AssetsManager.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/assets/AssetDecoders.h"
#include "engine/assets/FolderAssetSource.h"
#include "engine/assets/ProjectPath.h"
#include "game/app/assets/AssetBundle.h"
#include "game/app/assets/Bundle.h"
#include "game/app/assets/BundleAsset.h"
#include "game/app/assets/Utility.h"

#include <optional>

namespace game {

namespace {

// engine::LoadAsset<T> through the layer: the same entry per path as AssetsManager::Load.
class LayerAssetSource final : public engine::AssetSource {
public:
    engine::AssetPtr Load(std::string_view pathView, const std::type_info& kind) override {
        const std::string path(pathView);
        auto entry = Assets::Load(path, kind);
        if (!entry) return nullptr;
        if (entry->asset) {
            const engine::Asset& held = *entry->asset;
            if (typeid(held) == kind) return entry->asset;
        }
        // The entry keeps the kind it was first asked for; a window may show one picture as a
        // sprite and as a texture, so the other kind comes from the same bundle or folder.
        if (entry->isDone()) {
            if (auto* loaded = dynamic_cast<BundleAsset*>(entry.get()); loaded && loaded->bundle)
                if (auto opened = loaded->bundle->assetBundle())
                    if (auto other = opened->LoadAsset(path, kind)) return other;
            if (auto& load = Utility::State().loadDelegate; load && !Utility::State().assetBundleMode)
                if (auto other = load(path, kind)) return other;
        }
        std::string error = entry->error();
        engine::LogError("cannot load " + path + " as " + engine::KindName(kind) +
                         (error.empty() ? std::string() : ": " + error));
        return nullptr;
    }
};

struct LayerSourceOwner {
    LayerAssetSource source;
    ~LayerSourceOwner() {
        if (engine::CurrentAssetSource() == &source) engine::SetAssetSource(nullptr);
    }
};

} // namespace

void AssetsManager::InstallAssetSource() {
    // The current-source slot must be older than the owner: singletons die newest first, and the
    // owner's destructor still reads the slot.
    engine::CurrentAssetSource();
    auto& owner = engine::Runtime::Current().Singleton<LayerSourceOwner>();
    engine::SetAssetSource(&owner.source);
}

bool AssetsManager::UseDevelopmentFolderAssets(const std::filesystem::path& root) {
    std::error_code ec;
    if (!std::filesystem::is_directory(root / "Assets", ec)) {
        engine::LogError("no Assets folder in " + root.string());
        return false;
    }
    engine::RegisterAssetDecoders();
    auto folder = std::make_shared<engine::FolderAssetSource>(root);
    auto& settings = Utility::State();
    settings.assetBundleMode = false;
    settings.loadDelegate = [folder](const std::string& path, const std::type_info& type) {
        return folder->Load(path, type);
    };
    InstallAssetSource();
    return true;
}

engine::Task<std::string> AssetsManager::Initialize() {
    engine::RegisterAssetDecoders();
    InstallAssetSource();
    auto errorCode = std::make_shared<std::optional<std::string>>();
    Assets::Initialize([errorCode] { *errorCode = std::string(); },
                       [errorCode](const std::string& error) {
                           *errorCode = error;
                           Log::Info(error);
                       });
    // Named, not a temporary in the co_await: GCC 12 destroys a lambda temporary there twice.
    auto ready = engine::WaitUntil([errorCode] { return errorCode->has_value(); }, PollMs);
    co_await ready;
    Log::Warn("AssetsManager init end:" + **errorCode);
    co_return **errorCode;
}

} // namespace game
