#include "game/app/startup/boot/GameAssets.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/assets/AssetPacker.h"
#include "game/app/assets/Assets.h"
#include "game/app/assets/AssetsManager.h"
#include "game/app/assets/Utility.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game::boot {

namespace {

namespace fs = std::filesystem;

fs::path ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path();
    if (char* base = SDL_GetBasePath()) {
        fs::path dir(base);
        SDL_free(base);
        return dir;
    }
    return fs::current_path(ec);
}

bool HasPack(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir / std::string(engine::kPackagedBundleFolder), ec);
}

std::optional<fs::path> FindPackagedDir(const fs::path& exeDir) {
    const fs::path up = exeDir.parent_path();
    for (const fs::path& dir : {up / "share" / "idiom-crossword", up / "review", up / "packaged"})
        if (HasPack(dir)) return dir.lexically_normal();
    return std::nullopt;
}

bool IsProjectTree(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir / "Assets" / "Res", ec) && fs::is_regular_file(dir / "CMakeLists.txt", ec);
}

// IC_DEV_ASSETS names the tree, or is 1 for the tree the executable was built in (the nearest folder
// above it that holds Assets/Res and CMakeLists.txt).
std::optional<fs::path> FindProjectTree(const fs::path& exeDir, const char* dev) {
    if (dev && *dev && std::string_view(dev) != "1") {
        if (IsProjectTree(dev)) return fs::path(dev);
        engine::LogError(std::string("IC_DEV_ASSETS: no project tree (Assets/Res, CMakeLists.txt) at ") +
                         dev);
        return std::nullopt;
    }
    for (fs::path dir = exeDir; !dir.empty(); dir = dir.parent_path()) {
        if (IsProjectTree(dir)) return dir;
        if (dir == dir.parent_path()) break;
    }
    return std::nullopt;
}

} // namespace

bool UseGameAssets() {
    const fs::path exeDir = ExecutableDir();
    const char* dev = std::getenv("IC_DEV_ASSETS");
    bool folder = dev && *dev && std::string_view(dev) != "0";
    std::optional<fs::path> packaged = folder ? std::nullopt : FindPackagedDir(exeDir);
    if (!folder && !packaged) {
        engine::LogWarning("no packaged assets beside " + exeDir.string() + "; looking for the project tree");
        folder = true;
    }
    if (folder) {
        auto tree = FindProjectTree(exeDir, dev);
        if (!tree) {
            engine::LogError("no game assets: neither packed bundles nor a project tree beside " +
                             exeDir.string());
            return false;
        }
        AssetsManager::UseDevelopmentFolderAssets(*tree);
    } else {
        Utility::State().dataPath = packaged->string();
    }
    return true;
}

bool ReviewAssetsPresent() {
    if (!Utility::State().assetBundleMode) return true;
    const auto& bundles = Assets::State().bundles;
    return std::find(bundles.begin(), bundles.end(), engine::kReviewBundle) != bundles.end();
}

} // namespace game::boot
