// A patch from end to end: a second game library built as 1.9.2 is made into a signed patch by
// tools/patchmaker with a key of the test's own, served by the fake game server; a start on line
// checks, downloads, verifies, stages and switches, and the player's restart is asked for. Then
// the real executable starts on that data folder and runs the patched library, and once that
// library is damaged it falls back to the installed one and says why.

#include "tests/game/app/patch/PatchKit.h"
#include "tests/game/app/startup/StartupScene.h"
#include "tests/game/data/account/AccountScene.h"

#include "game/app/patch/Bootstrap.h"
#include "game/app/patch/GameBootstrap.h"
#include "game/app/patch/VersionUpdator.h"
#include "game/ui/dialogs/CommonConfirm.h"
#include "launcher/Bootstrap.h"
#include "tests/support/UiDriver.h"

#include "engine/render/OffscreenRenderDevice.h"
#include "engine/render/Png.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace game;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

int Shell(const std::string& command) {
    return std::system(command.c_str());
}

std::string Quote(const fs::path& p) {
    return "'" + p.string() + "'";
}

class PatchEndToEnd : public accounttest::AccountScene {
protected:
    PatchEndToEnd() { startuptest::PrepareFirstScene(); }

    engine::GameObject* Dialog() const {
        for (auto& c : gameUI()->children())
            if (c->name() == "commonConfirm" && !c->IsDestroyPending()) return c.get();
        return nullptr;
    }
    // Runs the executable on the test's data folder, off line; its log from this run.
    std::string StartTheGame(const fs::path& data) {
        const fs::path log = data / "game.log";
        const size_t before = fs::exists(log) ? fs::file_size(log) : 0;
        int status = Shell("env -u IC_SERVER_URL " + Quote(IC_LAUNCHER) + " --headless --frames 5 --data-dir " +
                         Quote(data) + " >" + Quote(data.parent_path() / "run.out") + " 2>&1");
        EXPECT_EQ(status, 0) << ReadFile(data.parent_path() / "run.out");
        return ReadFile(log).substr(before);
    }
};

TEST_F(PatchEndToEnd, APatchedLibraryIsRunAfterTheSwitchAndTheInstalledOneWhenItIsDamaged) {
    const fs::path work = rt().dataDir().parent_path() / "patch-work";
    fs::create_directories(work / "res/AssetBundles");
    std::ofstream(work / "res/AssetBundles/notes.txt") << "a resource the patch changes";
    ASSERT_EQ(Shell(IC_PATCHMAKER " keygen " + Quote(work / "key") + " >/dev/null"), 0);
    ASSERT_EQ(Shell(IC_PATCHMAKER " make --key " + Quote(work / "key") + " --library " IC_NEXT_LIBRARY
                  " --version 1.9.2 --abi " + bootstrap::ArchAbi() + " --resources " + Quote(work / "res") +
                  " --out " + Quote(work / "out") + " >/dev/null"),
              0);
    const std::string publicKey = bootstrap::FromHex(ReadFile(work / "key.pub").substr(0, 64));
    ASSERT_EQ(publicKey.size(), 32u);
    server.ServePatch("1.9.2", ReadFile(work / "out/VersionPatch_1.9.2.zip"),
                      ReadFile(work / "out/VersionPatch_1.9.2.zip.sig"));

    int restarts = 0;
    Bootstrap::Calls calls;
    calls.abi = bootstrap::ArchAbi;
    calls.useDataDir = [this](const std::string& dir, const std::string&) {
        return bootstrap::UseDataDir(rt().dataDir(), dir);
    };
    calls.restart = [&] { ++restarts; };
    calls.verify = [&](std::string_view data, std::string_view sig) {
        return bootstrap::VerifyEd25519(publicKey, data, sig);
    };
    Bootstrap::Substitute(std::move(calls));
    std::vector<float> bar;
    auto states = GameGlobal::Instance().EventManager().OnLoadingState.Subscribe(
        nullptr, [&](float p, const std::string& text) {
            if (text == "版本更新中...") bar.push_back(p);
        });

    LoadScript(startuptest::HostScript(false));
    Loading* loading = startuptest::OpenLoading();
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(rt().RunUntil([&] { return Dialog() != nullptr; }, 6000));
    rt().RunFrames(40);
    EXPECT_EQ(Dialog()->GetComponent<CommonConfirm>()->param.tip, "更新成功，需要重启游戏才能体验最新游戏内容哦!");
    testsupport::Tap(Dialog()->FindChild("Group/BtnOk"));
    ASSERT_TRUE(rt().RunUntil([&] { return restarts > 0; }, 600));
    EXPECT_FALSE(bar.empty());
    const fs::path patchDir = VersionUpdator::savePath();
    EXPECT_EQ(bootstrap::SwitchedDir(rt().dataDir()), fs::canonical(patchDir));
    EXPECT_EQ(ReadFile(patchDir / "AssetBundles/notes.txt"), "a resource the patch changes");

    // The next process: the patched library, which is 1.9.2.
    std::string log = StartTheGame(rt().dataDir());
    EXPECT_NE(log.find("game 1.9.2"), std::string::npos) << log;
    EXPECT_NE(log.find(fs::canonical(patchDir).string()), std::string::npos) << log;

    // A damaged patched library: the installed game runs, and the log says why.
    std::ofstream(patchDir / GAME_LIBRARY_FILE, std::ios::trunc) << "not a library any more";
    log = StartTheGame(rt().dataDir());
    EXPECT_NE(log.find("game 1.9.1"), std::string::npos) << log;
    EXPECT_NE(log.find("is not used: it does not load"), std::string::npos) << log;
}

TEST_F(PatchEndToEnd, TheLoadingScreenShowsTheDownloadMovingTheBar) {
    patchtest::TestKey key;
    const fs::path scratch = rt().dataDir().parent_path() / "scratch.zip";
    std::string inner = patchtest::Zip({{GAME_LIBRARY_FILE, "code"}}, scratch);
    std::string archive = patchtest::Zip({{GAME_PATCH_MANIFEST, R"({"version": "1.9.2"})"},
                                          {"lib_x86_64_" GAME_LIBRARY_FILE ".zip", inner},
                                          {"filler", std::string(3000, 'x')}},
                                         scratch);
    server.ServePatch("1.9.2", archive, key.Sign(archive));
    server.SetFault(testsupport::FakeGameServer::PatchPath("1.9.2"), testsupport::FaultSpec(testsupport::Fault::Drip, 1));
    Bootstrap::Calls calls;
    calls.abi = [] { return std::string("x86_64"); };
    calls.useDataDir = [](const std::string&, const std::string&) { return std::string(); };
    calls.restart = [] {};
    calls.verify = [&](std::string_view d, std::string_view sig) {
        return bootstrap::VerifyEd25519(key.PublicKey(), d, sig);
    };
    Bootstrap::Substitute(std::move(calls));

    LoadScript(startuptest::HostScript(false));
    Loading* loading = startuptest::OpenLoading();
    ASSERT_NE(loading, nullptr);
    auto midway = [&] {
        float shown = loading->proBar->localScale.x;
        return loading->tip->text() == "版本更新中..." && shown > 0.4f && shown < 0.8f;
    };
    ASSERT_TRUE(rt().RunUntil(midway, 6000)) << "the bar never showed the download half way";
    // The frame as the player sees it.
    engine::OffscreenRenderDevice device;
    engine::UISystem::Get().SetDevice(&device);
    rt().RunFrame();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(device.ReadPixels(rgba, w, h));
    fs::create_directories(IC_SHOT_DIR);
    EXPECT_TRUE(engine::SavePng(IC_SHOT_DIR "/loading_mid_patch.png", rgba, w, h));
    engine::UISystem::Get().SetDevice(nullptr);
}

} // namespace
