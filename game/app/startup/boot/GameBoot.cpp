#include "game/app/startup/boot/GameBoot.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/UISystem.h"
#include "game/app/assets/AssetsManager.h"
#include "game/app/native/NativeInterface.h"
#include "game/app/patch/Bootstrap.h"
#include "game/app/patch/VersionUpdator.h"
#include "game/app/startup/Loading.h"
#include "game/app/startup/UpdateNoticePanel.h"
#include "game/app/startup/boot/DevStart.h"
#include "game/app/startup/boot/GameAssets.h"
#include "game/app/tracking/TrackUtil.h"
#include "game/components/GameComponents.h"
#include "game/data/account/AccountComponents.h"
#include "game/data/net/HttpClient.h"
#include "game/data/player/InitMark.h"
#include "game/home/Home.h"
#include "game/home/HomeParts.h"
#include "game/modes/challenge/ChallengeComponents.h"
#include "game/modes/judge/JudgeComponents.h"
#include "game/modes/rank/RankComponents.h"
#include "game/poem/PoemComponents.h"
#ifdef IC_DEVELOPER_BUILD
#include "game/app/debug/DebugComponents.h"
#include "game/app/debug/DebugHooks.h"
#endif
#include "game/puzzle/guide/GuideComponents.h"
#include "game/shop/ShopComponents.h"
#include "game/shop/ads/VideoManager.h"
#include "game/ui/dialogs/CommonUtils.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/UIRoot.h"
#include "host/DesktopHost.h"
#include "host/ScriptedHost.h"

#include <cstdio>
#include <filesystem>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace game;

// The stages this runtime has run.
struct BootRecord {
    unsigned done = 0;
};

// A stage that cannot go on: the code and the reason, which goes to the log and to stderr.
struct BootStop {
    int code;
    std::string reason;
};

[[noreturn]] void Stop(int code, std::string reason) {
    throw BootStop{code, std::move(reason)};
}

void Components(const GameBootOptions& o) {
    if (o.silent) engine::AudioSystem::Get().UseSilent();
    RegisterGameComponents();
    if (!o.assetsReady && !boot::UseGameAssets())
        Stop(kGameBootFailed, "no game assets found (see the log above)");
    auto init = AssetsManager::Initialize();
    engine::Runtime::Current().RunUntil([&] { return init.IsCompleted(); }, 600);
    std::string error = init.IsCompleted() ? init.Result() : std::string("timed out");
    if (!error.empty()) engine::LogError("assets not ready: " + error);
    // Only where their window files are: a release install can make none of them.
    if (boot::ReviewAssetsPresent()) RegisterReviewComponents();
}

void ConnectHost(const GameBootOptions& o) {
    std::unique_ptr<host::NativeHost> native;
    if (o.hostScript && *o.hostScript) {
        auto scripted = std::make_unique<host::ScriptedHost>();
        std::string error;
        if (!scripted->LoadScriptFile(o.hostScript, error)) Stop(kGameBootBadOption, error);
        native = std::move(scripted);
    } else {
        host::DesktopHostOptions options;
        std::string url = HttpClient::UrlFromEnvironment();
        if (url.rfind("https://", 0) == 0) options.serverUrl = url;
        native = std::make_unique<host::DesktopHost>(options);
    }
    NativeInterface::SetHost(std::move(native));
    // The host stands in for the phone app's native layer.
    InitMark::Instance().isNativeApp = true;
}

// Lower subsystems first; each hook has one installer, so the order decides nothing.
void Hooks(const GameBootOptions& o) {
    Bootstrap::Connect(o.bootstrap);
    if (o.version && *o.version) InitMark::Instance().version = o.version;
    // Only what is derived from the code goes here: a code switch deletes it.
    std::error_code ec;
    std::filesystem::create_directories(VersionUpdator::codeCachePath(), ec);
    if (!o.hostReady) ConnectHost(o);
    TrackUtil::InstallHooks();
    TrackUtil::UseFileSinks(engine::Runtime::Current().dataDir());
    VideoManager::ListenToHost();
    VideoManager::InstallUiHooks();
    NativeInterface::InstallUiHooks();
    CommonUtils::InstallRuleHooks();
    Home::InstallUiHooks();
    InstallHomePartsHooks();
    InstallJudgeMode();
    InstallRankMode();
    InstallShop();
    InstallChallengeMode();
    InstallPoemMode();
    InstallAccountRoutes();
#ifdef IC_DEVELOPER_BUILD
    InstallDebugTools();
    DebugHooks::Instance().showUpdateNotice = [] { UpdateNoticePanel::Show().Forget(); };
#endif
}

void UiRoot() {
    UIRoot::CreateScene();
    engine::UISystem::Get();
}

void StartUp(const GameBootOptions& o) {
    const std::string idiom = o.idiom ? o.idiom : "";
    // The level and word tables, and the player at the level asked for, before any window opens:
    // the board window starts its level as it shows, the idiom panel reads its entry as it shows.
    if ((o.level > 0 || !idiom.empty()) && !dev::DevLoadTables()) Stop(kGameBootFailed, "");
    if (o.level > 0 && !dev::DevSelectLevel(o.level)) Stop(kGameBootBadOption, "");
    if (o.windowCount <= 0 && o.level <= 0) {
        bool opened = false;
        try {
            opened = UIManager::ShowSync<Loading>() != nullptr;
        } catch (const std::exception& e) {
            engine::LogError(std::string("the loading screen did not open: ") + e.what());
        }
        if (!opened) Stop(kGameBootFailed, "the loading screen did not open (see the log above)");
        dev::DevFillFirstBoard(o.fill);
        return;
    }
    dev::StartWithoutStartUp();
    // Opened at once, in command-line order.
    for (int i = 0; i < o.windowCount; ++i) {
        const std::string path = o.windows[i] ? o.windows[i] : "";
        if (!dev::OpenDevWindow(path, idiom))
            Stop(kGameBootFailed, "window " + path + " did not open (see the log above)");
    }
    if (o.level > 0 && !dev::DevPlayLevel(o.level, o.fill)) Stop(kGameBootBadOption, "");
}

// Options wrong before anything runs.
void CheckOptions(const GameBootOptions& o) {
    std::string error;
    if (o.idiom && !dev::IsDevIdiom(o.idiom, error)) Stop(kGameBootBadOption, error);
    if (o.level < 0 || o.fill < 0 || o.windowCount < 0 || (o.windowCount > 0 && !o.windows))
        Stop(kGameBootBadOption, "boot options out of range");
}

} // namespace

extern "C" int GameBoot(const GameBootOptions* options) {
    static const GameBootOptions kPlain{};
    const GameBootOptions& o = options ? *options : kPlain;
    const unsigned asked = o.stages ? o.stages : unsigned{kGameBootAllStages};
    struct Stage {
        GameBootStage bit;
        const char* name;
        void (*run)(const GameBootOptions&);
    };
    static const Stage kStages[] = {
        {kGameBootComponents, "components", Components},
        {kGameBootHooks, "hooks", Hooks},
        {kGameBootUiRoot, "UI root", [](const GameBootOptions&) { UiRoot(); }},
        {kGameBootGuides, "guides", [](const GameBootOptions&) { InstallGuides(); }},
        {kGameBootStartUp, "start-up", StartUp},
    };
    const char* current = "options";
    try {
        CheckOptions(o);
        auto& record = engine::Runtime::Current().Singleton<BootRecord>();
        for (const Stage& stage : kStages) {
            if (!(asked & stage.bit)) continue;
            current = stage.name;
            if (record.done & stage.bit)
                Stop(kGameBootFailed, std::string("the ") + stage.name + " stage already ran");
            record.done |= stage.bit;
            stage.run(o);
        }
        return kGameBootOk;
    } catch (const BootStop& stop) {
        if (!stop.reason.empty()) {
            engine::LogError(std::string("boot, ") + current + ": " + stop.reason);
            std::fprintf(stderr, "idiom-crossword: %s\n", stop.reason.c_str());
        }
        return stop.code;
    } catch (const std::exception& e) {
        engine::LogError(std::string("boot, ") + current + ": " + e.what());
        std::fprintf(stderr, "idiom-crossword: the boot's %s stage failed: %s\n", current, e.what());
        return kGameBootFailed;
    } catch (...) {
        engine::LogError(std::string("boot, ") + current + ": an unknown failure");
        return kGameBootFailed;
    }
}
