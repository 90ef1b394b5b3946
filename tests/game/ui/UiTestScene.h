#pragma once
// A phone-sized UI scene for window tests: the game's boot up to its UI root (every component
// type, the real root and window parent) over the project's own window files and art, and window
// files written by the test itself.

#include "game/ui/window/UIRoot.h"

#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/assets/FolderAssetSource.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/audio/AudioSystem.h"
#include "engine/text/Font.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/app/assets/AssetsManager.h"
#include "game/app/assets/Utility.h"
#include "tests/support/Await.h"
#include "tests/support/BootStages.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace uitest {

inline std::filesystem::path ProjectRoot() {
    // tests/game/ui/UiTestScene.h → the project root.
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
}

// The project tree, with window files of the test laid over it.
class OverlayAssets final : public engine::AssetSource {
public:
    explicit OverlayAssets(std::filesystem::path root) : folder_(std::move(root)) {}

    void AddWindow(const std::string& path, std::string json) {
        windows_[path] = std::move(json);
        parsed_.erase(path);
    }
    int loads(const std::string& path) const {
        auto it = loads_.find(path);
        return it == loads_.end() ? 0 : it->second;
    }

    engine::AssetPtr Load(std::string_view path, const std::type_info& kind) override {
        std::string p(path);
        ++loads_[p];
        if (auto it = windows_.find(p); it != windows_.end() && kind == typeid(engine::PrefabAsset)) {
            auto& cached = parsed_[p];
            if (!cached) cached = engine::PrefabAsset::Parse(it->second, p);
            return cached;
        }
        return folder_.Load(path, kind);
    }

private:
    engine::FolderAssetSource folder_;
    std::map<std::string, std::string> windows_;
    std::map<std::string, std::shared_ptr<engine::PrefabAsset>> parsed_;
    std::map<std::string, int> loads_;
};

class UiTestScene : public ::testing::Test {
protected:
    explicit UiTestScene(double frameStep = 1.0 / 60) : frameStep_(frameStep) {
        assets_ = std::make_unique<OverlayAssets>(ProjectRoot());
        Boot();
    }
    ~UiTestScene() override { engine::SetAssetSource(nullptr); }

    // The game process ends and starts again: everything in memory goes, the data folder stays.
    void Restart() {
        root = nullptr;
        rt_.reset();
        Boot();
    }

    engine::Runtime& rt() { return *rt_; }
    double Now() const { return rt_->realtimeSinceStartup(); }

    engine::GameObject* gameUI() const { return root->gameUI->gameObject(); }
    OverlayAssets& assets() { return *assets_; }
    // Input is on while the event system is enabled.
    bool InputOn() const { return root->eventSystem->enabled(); }

    // Runs frames until the task ends (or `maxFrames` ran).
    template <class T>
    bool Finish(const engine::Task<T>& task, int maxFrames = 600) {
        return testsupport::Finish(task, maxFrames);
    }

    game::UIRoot* root = nullptr;

private:
    void Boot() {
        engine::RuntimeOptions o;
        o.dataDir = dir_.path() / "data";
        o.cacheDir = dir_.path() / "cache";
        o.randomSeed = 12345;
        o.frameStep = frameStep_;
        rt_ = std::make_unique<engine::Runtime>(o);
        auto& screen = engine::Screen::Get();
        screen.width = 640;
        screen.height = 1136;
        screen.safeArea = {0, 0, 640, 1136};
        // The asset layer in its development mode, serving the overlay instead of bundles.
        auto& settings = game::Utility::State();
        settings.assetBundleMode = false;
        settings.loadDelegate = [src = assets_.get()](const std::string& path, const std::type_info& type) {
            return src->Load(path, type);
        };
        EXPECT_TRUE(testsupport::BootStages(kGameBootComponents | kGameBootUiRoot));
        root = game::UIRoot::instance();
    }

    double frameStep_;
    testsupport::TempDir dir_;
    std::unique_ptr<engine::Runtime> rt_;
    std::unique_ptr<OverlayAssets> assets_;
};

} // namespace uitest
