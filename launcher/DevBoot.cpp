#include "launcher/DevBoot.h"

#include <cstdlib>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/anim/AnimationComponents.h"
#include "engine/assets/AssetDecoders.h"
#include "engine/audio/AudioDecoders.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/WindowOpener.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/app/assets/AssetsManager.h"
#include "game/app/native/HostShowcase.h"
#include "game/app/native/NativeInterface.h"
#include "game/app/tracking/TrackUtil.h"
#include "game/data/net/HttpClient.h"
#include "game/data/player/InitMark.h"
#include "game/shop/ads/VideoManager.h"
#include "host/DesktopHost.h"
#include "host/HostComponents.h"
#include "host/ScriptedHost.h"
#include "game/app/assets/Utility.h"
#include "game/core/SoundPlayer.h"
#include "game/ui/CommonUtils.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIRoot.h"
#include "game/puzzle/PuzzleComponents.h"
#include "game/ui/UiWindowComponents.h"

namespace launcher {

namespace {

// The packed bundles the build made, as a release ships them; the project tree instead when
// IC_DEV_ASSETS=1 (a developer option) or when nothing was packed.
void UseGameAssets(const std::filesystem::path& projectRoot, const std::filesystem::path& packagedDir) {
    const char* dev = std::getenv("IC_DEV_ASSETS");
    bool folder = dev && std::string(dev) == "1";
    if (!folder && !std::filesystem::exists(packagedDir)) {
        engine::LogWarning("no packaged assets at " + packagedDir.string() +
                           "; loading from the project tree");
        folder = true;
    }
    if (folder)
        game::AssetsManager::UseDevelopmentFolderAssets(projectRoot);
    else
        game::Utility::State().dataPath = packagedDir.string();
    auto init = game::AssetsManager::Initialize();
    engine::Runtime::Current().RunUntil([&] { return init.IsCompleted(); }, 600);
    std::string error = init.IsCompleted() ? init.Result() : std::string("timed out");
    if (!error.empty()) engine::LogError("assets not ready: " + error);
}

} // namespace

void BootEngine(const std::filesystem::path& projectRoot, const std::filesystem::path& packagedDir,
                bool silent) {
    if (silent) engine::AudioSystem::Get().UseSilent();
    engine::RegisterUiComponents();
    engine::RegisterAnimationComponents();
    engine::RegisterAudioComponents();
    game::RegisterSoundComponents();
    engine::RegisterTextComponents();
    engine::RegisterAssetDecoders();
    UseGameAssets(projectRoot, packagedDir);

    game::RegisterUiWindowComponents();
    game::RegisterPuzzleComponents();
    host::RegisterHostComponents();
    game::HostShowcase::Register();
    game::TrackUtil::InstallHooks();
    game::TrackUtil::UseFileSinks(engine::Runtime::Current().dataDir());
    game::VideoManager::ListenToHost();
    game::UIRoot::CreateScene();
    game::CommonUtils::InstallRuleHooks();

    // Opened at once, in command-line order; a missing window file is logged and answers false.
    engine::SetWindowOpener(
        [](const std::string& path) { return game::UIManager::ShowUISync(path) != nullptr; });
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
    game::InitMark::Instance().isNativeApp = true;
    game::NativeInterface::Startkup();
    // Until the start-up sequence arrives: the ads are readied as its development login does.
    game::VideoManager::Init();
    game::VideoManager::StartLoad("");
    return true;
}

} // namespace launcher
