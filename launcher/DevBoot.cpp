#include "launcher/DevBoot.h"

#include <SDL.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/WindowOpener.h"
#include "engine/text/Utf8.h"
#include "game/app/assets/AssetsManager.h"
#include "game/app/assets/Utility.h"
#include "game/app/native/NativeInterface.h"
#include "game/app/startup/Loading.h"
#include "game/app/tracking/TrackUtil.h"
#include "game/components/GameComponents.h"
#include "game/data/account/AccountComponents.h"
#include "game/data/net/HttpClient.h"
#include "game/data/player/InitMark.h"
#include "game/home/Home.h"
#include "game/home/HomeParts.h"
#include "game/modes/judge/JudgeComponents.h"
#include "game/puzzle/WordDetail.h"
#include "game/puzzle/guide/GuideComponents.h"
#include "game/shop/ads/VideoManager.h"
#include "host/DesktopHost.h"
#include "host/ScriptedHost.h"
#include "game/ui/CommonUtils.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIRoot.h"
#ifdef IC_DEVELOPER_BUILD
#include "game/app/debug/DebugComponents.h"
#endif

namespace launcher {

namespace {

namespace fs = std::filesystem;

// The executable's own folder; the game's files are found from it, so that a build or an installed
// copy can be moved.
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
    return fs::is_directory(dir / "AssetBundles", ec);
}

// Installed: <prefix>/bin/idiom-crossword beside <prefix>/share/idiom-crossword/AssetBundles; in a
// build tree: <build>/launcher/idiom-crossword beside <build>/packaged/AssetBundles.
std::optional<fs::path> FindPackagedDir(const fs::path& exeDir) {
    for (const fs::path& dir :
         {exeDir.parent_path() / "share" / "idiom-crossword", exeDir.parent_path() / "packaged"})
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

// The packed bundles, as a release ships them; the project tree instead when IC_DEV_ASSETS is set
// (a developer option) or when nothing was packed.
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
        game::AssetsManager::UseDevelopmentFolderAssets(*tree);
    } else {
        game::Utility::State().dataPath = packaged->string();
    }
    auto init = game::AssetsManager::Initialize();
    engine::Runtime::Current().RunUntil([&] { return init.IsCompleted(); }, 600);
    std::string error = init.IsCompleted() ? init.Result() : std::string("timed out");
    if (!error.empty()) engine::LogError("assets not ready: " + error);
    return true;
}

} // namespace

bool BootEngine(bool silent) {
    if (silent) engine::AudioSystem::Get().UseSilent();
    game::RegisterGameComponents();
    if (!UseGameAssets()) return false;

    game::TrackUtil::InstallHooks();
    game::TrackUtil::UseFileSinks(engine::Runtime::Current().dataDir());
    game::VideoManager::ListenToHost();
    game::VideoManager::InstallUiHooks();
    game::NativeInterface::InstallUiHooks();
    game::UIRoot::CreateScene();
    game::CommonUtils::InstallRuleHooks();
    game::Home::InstallUiHooks();
    game::InstallHomePartsHooks();
    game::InstallJudgeMode();
    game::InstallGuides();
#ifdef IC_DEVELOPER_BUILD
    game::InstallDebugTools();
#endif

    // Opened at once, in command-line order; a missing window file is logged and answers false.
    engine::SetWindowOpener(
        [](const std::string& path) { return game::UIManager::ShowUISync(path) != nullptr; });
    return true;
}

bool IsDevIdiom(const std::string& word, std::string& error) {
    const std::u32string chars = engine::DecodeUtf8(word);
    if (chars.empty() || chars.size() > 16 || chars.find(engine::kReplacementCharacter) != std::u32string::npos) {
        error = "--idiom wants an idiom: one to sixteen characters of UTF-8 text";
        return false;
    }
    return true;
}

void PassIdiomToWindows(std::string word) {
    static_assert(std::is_same_v<game::WordDetail::Argument, std::string>);
    engine::SetWindowOpener([word = std::move(word)](const std::string& path) {
        if (path == game::WordDetail::UIPATH) return game::UIManager::ShowUISync(path, std::any(word)) != nullptr;
        return game::UIManager::ShowUISync(path) != nullptr;
    });
}

bool ConnectHost(const std::filesystem::path& script, std::string& error) {
    std::unique_ptr<host::NativeHost> native;
    if (!script.empty()) {
        auto scripted = std::make_unique<host::ScriptedHost>();
        if (!scripted->LoadScriptFile(script, error)) return false;
        native = std::move(scripted);
    } else {
        host::DesktopHostOptions options;
        std::string url = game::HttpClient::UrlFromEnvironment();
        if (url.rfind("https://", 0) == 0) options.serverUrl = url;
        native = std::make_unique<host::DesktopHost>(options);
    }
    game::NativeInterface::SetHost(std::move(native));
    // The host stands in for the phone app's native layer.
    game::InitMark::Instance().isNativeApp = true;
    game::InstallAccountRoutes();
    return true;
}

bool StartUp() {
    try {
        return game::UIManager::ShowSync<game::Loading>() != nullptr;
    } catch (const std::exception& e) {
        engine::LogError(std::string("the loading screen did not open: ") + e.what());
        return false;
    }
}

void StartWithoutStartUp() {
    game::NativeInterface::Startkup();
    // The ads are readied as the development login does.
    game::VideoManager::Init();
    game::VideoManager::StartLoad("");
}

} // namespace launcher
