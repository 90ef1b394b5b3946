// The patch from the check reply to the switch: the version rule, the download with its progress,
// the signature, the staging, the archive's refusals, and the dialog's restart or retry. The
// loader's calls are the executable's own (launcher/Bootstrap.h) over the test's data folder, with
// a throw-away key.

#include "tests/game/app/patch/PatchKit.h"
#include "tests/game/data/account/AccountScene.h"

#include "game/app/patch/Bootstrap.h"
#include "game/app/patch/GameBootstrap.h"
#include "game/app/patch/VersionUpdator.h"
#include "game/core/GameGlobal.h"
#include "game/data/account/AppLoginManager.h"
#include "game/ui/dialogs/CommonConfirm.h"
#include "launcher/Bootstrap.h"
#include "tests/support/UiDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>

using namespace game;
using patchtest::Member;
using testsupport::Fault;
using testsupport::FaultSpec;
namespace fs = std::filesystem;

namespace {

constexpr const char* kOffered = "1.9.2";
const std::string kArchivePath = testsupport::FakeGameServer::PatchPath(kOffered);
constexpr const char* kFailed = "更新失败，请检查网络环境，稍后再试哦!";
constexpr const char* kReady = "更新成功，需要重启游戏才能体验最新游戏内容哦!";

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Public: the refusal table's set-ups reach into it.
class PatchTest : public accounttest::AccountScene {
public:
    PatchTest() {
        Bootstrap::Calls calls;
        calls.abi = [] { return std::string("x86_64"); };
        calls.useDataDir = [this](const std::string& dir, const std::string&) {
            ++switches;
            return bootstrap::UseDataDir(rt().dataDir(), dir);
        };
        calls.restart = [this] { ++restarts; };
        calls.verify = [this](std::string_view data, std::string_view sig) {
            return bootstrap::VerifyEd25519(key.PublicKey(), data, sig);
        };
        Bootstrap::Substitute(std::move(calls));
        fs::create_directories(VersionUpdator::codeCachePath());
        server.SetPatch(server.PatchRoot(), kOffered);
        states_ = GameGlobal::Instance().EventManager().OnLoadingState.Subscribe(
            nullptr, [this](float p, const std::string& text) { states.emplace_back(p, text); });
    }

    testsupport::FakeGameServer& Server() { return server; }
    fs::path Data() { return rt().dataDir(); }
    fs::path Scratch() { return Data().parent_path() / "scratch.zip"; }

    std::vector<Member> GoodMembers(const std::string& version = kOffered) {
        std::string inner = patchtest::Zip({{GAME_LIBRARY_FILE, "the patched game's code"}}, Scratch());
        return {{GAME_PATCH_MANIFEST, "{\"version\": \"" + version + "\"}"},
                {"lib_x86_64_" GAME_LIBRARY_FILE ".zip", inner},
                {"AssetBundles/Linux/changed", "a changed bundle"}};
    }
    // Serves the archive with its signature (by the test key unless told otherwise).
    void Serve(const std::string& bytes, std::optional<std::string> signature = std::nullopt) {
        server.ServePatch(kOffered, bytes, signature.value_or(key.Sign(bytes)));
    }
    // An earlier patch in use: its folder and the switch to it.
    void EarlierPatch() {
        const fs::path dir = VersionUpdator::savePath();
        fs::create_directories(dir);
        std::ofstream(dir / GAME_LIBRARY_FILE) << "the earlier patch's code";
        std::ofstream(dir / GAME_PATCH_MANIFEST) << R"({"version": "1.9.1"})";
        ASSERT_EQ(bootstrap::UseDataDir(Data(), dir.string()), "");
        switchBefore = ReadFile(Data() / bootstrap::kSwitchFile);
    }
    void ExpectEarlierPatchKept() {
        const fs::path dir = VersionUpdator::savePath();
        EXPECT_EQ(ReadFile(dir / GAME_LIBRARY_FILE), "the earlier patch's code");
        EXPECT_FALSE(fs::exists(dir / "AssetBundles")) << "nothing of the refused archive is in the patch folder";
        EXPECT_EQ(ReadFile(Data() / bootstrap::kSwitchFile), switchBefore);
        EXPECT_FALSE(fs::exists(VersionUpdator::stagingPath()));
        EXPECT_FALSE(fs::exists(VersionUpdator::downloadPath()));
    }

    engine::GameObject* Dialog() const {
        for (auto& c : gameUI()->children())
            if (c->name() == "commonConfirm" && !c->IsDestroyPending()) return c.get();
        return nullptr;
    }
    // Waits for the result dialog, keeps its text and answers it.
    std::string Answer(bool confirm) {
        if (!rt().RunUntil([&] { return Dialog() != nullptr; }, 6000)) return "no dialog";
        rt().RunFrames(40);
        auto* dialog = Dialog();
        std::string tip = dialog->GetComponent<CommonConfirm>()->param.tip;
        testsupport::Tap(dialog->FindChild(confirm ? "Group/BtnOk" : "Group/BtnCancel"));
        return tip;
    }
    bool Saw(const std::string& text) const {
        return std::any_of(states.begin(), states.end(), [&](auto& s) { return s.second == text; });
    }

    patchtest::TestKey key;
    int switches = 0, restarts = 0;
    std::string switchBefore;
    std::vector<std::pair<float, std::string>> states;

private:
    engine::Subscription states_;
};

TEST(PatchVersionRule, DropsTheDotsAndReadsOneNumber) {
    struct Case {
        const char* text;
        std::optional<int> code;
    // 1.9.10 reads 1910: more than 1.10.0's 1100, so a later minor version can look older.
    } cases[] = {{"1.9.1", 191},        {"1.10.0", 1100},        {"1.9.10", 1910}, {"2", 2},
                 {"", std::nullopt},    {"1.9.x", std::nullopt}, {"..", std::nullopt},
                 {"-1.9", std::nullopt}, {"99999999999", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(VersionUpdator::VersionCode(c.text), c.code) << c.text;
}

TEST_F(PatchTest, AVersionNotNewerIsSkippedWithoutADownload) {
    // 1.9.1 runs: the same version, an older one, one that reads older by the rule, and no number.
    for (const char* offered : {"1.9.1", "1.9.0", "1.1.0", "", "next"}) {
        InitMark::Instance().version = offered == std::string("1.1.0") ? "1.9.10" : "1.9.1";
        server.SetPatch(server.PatchRoot(), offered);
        auto check = AppLoginManager::CheckUpdate();
        ASSERT_TRUE(Finish(check));
        EXPECT_EQ(check.Result(), -1) << offered;
    }
    EXPECT_TRUE(server.Received(kArchivePath).empty());
    EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(PatchTest, AFailedCheckRequestYieldsNoUpdate) {
    server.SetFault("game/patch/check", FaultSpec(Fault::Http500));
    auto check = AppLoginManager::CheckUpdate();
    ASSERT_TRUE(Finish(check));
    EXPECT_EQ(check.Result(), -1);
}

TEST_F(PatchTest, ANewerPatchIsDownloadedStagedAndSwitchedToThenRestarts) {
    EarlierPatch();
    Serve(patchtest::Zip(GoodMembers(), Scratch()));
    // Slow enough that the bar is seen moving.
    server.SetFault(kArchivePath, FaultSpec(Fault::Drip, 1));
    auto check = AppLoginManager::CheckUpdate();
    EXPECT_EQ(Answer(true), kReady);
    ASSERT_TRUE(Finish(check));
    EXPECT_EQ(check.Result(), 1);
    EXPECT_EQ(restarts, 1);

    const fs::path dir = VersionUpdator::savePath();
    EXPECT_EQ(ReadFile(dir / GAME_LIBRARY_FILE), "the patched game's code");
    EXPECT_EQ(ReadFile(dir / "AssetBundles/Linux/changed"), "a changed bundle");
    EXPECT_EQ(bootstrap::SwitchedDir(Data()), fs::canonical(dir));
    EXPECT_FALSE(fs::exists(VersionUpdator::codeCachePath())) << "the code-data cache goes with the old code";
    EXPECT_FALSE(fs::exists(VersionUpdator::stagingPath()));
    EXPECT_FALSE(fs::exists(dir.string() + ".old"));

    // The bar: "版本更新中..." between 0.2 and 0.9, never going back, then the unpack and the end.
    std::vector<float> bar;
    for (auto& [p, text] : states)
        if (text == "版本更新中...") bar.push_back(p);
    ASSERT_GE(bar.size(), 3u);
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    EXPECT_GE(bar.front(), 0.2f);
    EXPECT_LE(bar.back(), 0.9f + 1e-6f);
    EXPECT_GT(std::count_if(bar.begin(), bar.end(), [](float p) { return p > 0.2f && p < 0.9f; }), 0);
    EXPECT_TRUE(Saw("检查更新") && Saw("开始更新") && Saw("解压资源") && Saw("更新完成"));
}

TEST_F(PatchTest, AReadyPatchNotRestartedForStaysSwitchedAndTheGameGoesOn) {
    Serve(patchtest::Zip(GoodMembers(), Scratch()));
    auto check = AppLoginManager::CheckUpdate();
    EXPECT_EQ(Answer(false), kReady);
    ASSERT_TRUE(Finish(check));
    EXPECT_EQ(check.Result(), 1);
    EXPECT_EQ(restarts, 0);
    EXPECT_TRUE(VersionUpdator::Instance().isDone);
    EXPECT_EQ(bootstrap::SwitchedDir(Data()), fs::canonical(VersionUpdator::savePath()));
}

TEST_F(PatchTest, AFailedDownloadRetriedOnConfirmStartsAfresh) {
    EarlierPatch();
    Serve(patchtest::Zip(GoodMembers(), Scratch()));
    server.SetFault(kArchivePath, FaultSpec(Fault::CutConnection, 0, {}, 1));
    auto check = AppLoginManager::CheckUpdate();
    EXPECT_EQ(Answer(true), kFailed);
    ExpectEarlierPatchKept();
    EXPECT_EQ(Answer(true), kReady);
    ASSERT_TRUE(Finish(check));
    EXPECT_EQ(check.Result(), 1);
    EXPECT_EQ(server.Received(kArchivePath).size(), 2u);
    EXPECT_EQ(ReadFile(VersionUpdator::savePath() / GAME_LIBRARY_FILE), "the patched game's code");
}

struct Refusal {
    const char* name;
    // Sets the case up (its archive served, a fault, a cap).
    std::function<void(PatchTest&)> setUp;
    const char* text; // the loading screen's failure text
};

class PatchRefused : public PatchTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(PatchRefused, EndsWithTheFailureDialogAndKeepsTheEarlierPatch) {
    const Refusal& c = GetParam();
    EarlierPatch();
    c.setUp(*this);
    auto check = AppLoginManager::CheckUpdate();
    EXPECT_EQ(Answer(false), kFailed);
    ASSERT_TRUE(Finish(check));
    EXPECT_EQ(check.Result(), 0);
    EXPECT_TRUE(Saw(c.text)) << "expected " << c.text;
    EXPECT_EQ(switches, 0);
    EXPECT_EQ(restarts, 0);
    ExpectEarlierPatchKept();
    EXPECT_FALSE(fs::exists(Data() / "escaped.txt"));
    EXPECT_FALSE(fs::exists(Data().parent_path() / "escaped.txt"));
}

void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

std::vector<Member> With(std::vector<Member> members, Member extra) {
    members.insert(members.begin(), std::move(extra));
    return members;
}

const Refusal kRefusals[] = {
    {"SignedByAnotherKey",
     [](PatchTest& t) {
         patchtest::TestKey other;
         std::string bytes = patchtest::Zip(t.GoodMembers(), t.Scratch());
         t.Serve(bytes, other.Sign(bytes));
     },
     "更新下载失败"},
    {"ArchiveChangedAfterSigning",
     [](PatchTest& t) {
         std::string bytes = patchtest::Zip(t.GoodMembers(), t.Scratch());
         std::string sig = t.key.Sign(bytes);
         bytes[bytes.size() / 2] ^= 0x20;
         t.Serve(bytes, sig);
     },
     "更新下载失败"},
    {"NoSignature",
     [](PatchTest& t) {
         t.Serve(patchtest::Zip(t.GoodMembers(), t.Scratch()));
         t.Server().SetFault(kArchivePath + ".sig", FaultSpec(Fault::Http500));
     },
     "更新下载失败"},
    {"ManifestVersionOtherThanOffered",
     [](PatchTest& t) { t.Serve(patchtest::Zip(t.GoodMembers("1.9.3"), t.Scratch())); }, "资源解压错误"},
    {"ManifestVersionOlderThanRunning",
     [](PatchTest& t) {
         t.Serve(patchtest::Zip(t.GoodMembers("1.9.0"), t.Scratch()));
     },
     "资源解压错误"},
    {"NoManifest",
     [](PatchTest& t) {
         auto members = t.GoodMembers();
         members.erase(members.begin());
         t.Serve(patchtest::Zip(members, t.Scratch()));
     },
     "资源解压错误"},
    {"AbsoluteName",
     [](PatchTest& t) {
         t.Serve(patchtest::Zip(With(t.GoodMembers(), {(t.Data() / "escaped.txt").string(), "x"}), t.Scratch()));
     },
     "资源解压错误"},
    {"ParentStep",
     [](PatchTest& t) { t.Serve(patchtest::Zip(With(t.GoodMembers(), {"AssetBundles/../../escaped.txt", "x"}), t.Scratch())); },
     "资源解压错误"},
    {"SymbolicLink",
     [](PatchTest& t) { t.Serve(patchtest::Zip(With(t.GoodMembers(), {"link", "/etc", true}), t.Scratch())); },
     "资源解压错误"},
    {"TruncatedDownload",
     [](PatchTest& t) {
         t.Serve(patchtest::Zip(t.GoodMembers(), t.Scratch()));
         t.Server().SetFault(kArchivePath, FaultSpec(Fault::CutConnection));
     },
     "更新下载失败"},
    {"StalledDownload",
     [](PatchTest& t) {
         t.Serve(patchtest::Zip(t.GoodMembers(), t.Scratch()));
         t.Server().SetFault(kArchivePath, FaultSpec(Fault::PartialThenHold));
         VersionUpdator::Instance().limits.stallMs = 2000;
     },
     "更新下载失败"},
    {"OversizedDownload",
     [](PatchTest& t) {
         t.Serve(patchtest::Zip(t.GoodMembers(), t.Scratch()));
         VersionUpdator::Instance().limits.maxDownload = 200;
     },
     "更新下载失败"},
    {"UnpacksPastTheSizeCap",
     [](PatchTest& t) {
         // A few kilobytes that unpack to 4 MB.
         t.Serve(patchtest::Zip(With(t.GoodMembers(), {"zeros", std::string(4 << 20, '\0')}), t.Scratch()));
         VersionUpdator::Instance().limits.unzip.maxBytes = 1 << 20;
     },
     "资源解压错误"},
    {"MoreEntriesThanTheCap",
     [](PatchTest& t) {
         auto members = t.GoodMembers();
         for (int i = 0; i < 12; ++i) members.push_back({"many/" + std::to_string(i), "x"});
         t.Serve(patchtest::Zip(members, t.Scratch()));
         VersionUpdator::Instance().limits.unzip.maxEntries = 10;
     },
     "资源解压错误"},
    {"DamagedArchive", [](PatchTest& t) { t.Serve("PK\x03\x04 not an archive, but signed"); }, "资源解压错误"},
    {"NoInnerArchiveForThisAbi",
     [](PatchTest& t) {
         auto members = t.GoodMembers();
         members[1].name = "lib_aarch64_" GAME_LIBRARY_FILE ".zip";
         t.Serve(patchtest::Zip(members, t.Scratch()));
     },
     "资源解压错误"},
    {"NotAnHttpsAddress",
     [](PatchTest& t) { t.Server().SetPatch("ftp://127.0.0.1/patch", kOffered); }, "更新下载失败"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PatchRefused, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PatchTest, ALoaderThatRefusesTheSwitchPutsTheEarlierPatchBack) {
    EarlierPatch();
    Serve(patchtest::Zip(GoodMembers(), Scratch()));
    Bootstrap::Calls calls;
    calls.abi = [] { return std::string("x86_64"); };
    calls.useDataDir = [](const std::string&, const std::string&) { return std::string("disk full"); };
    calls.restart = [this] { ++restarts; };
    calls.verify = [this](std::string_view d, std::string_view s) {
        return bootstrap::VerifyEd25519(key.PublicKey(), d, s);
    };
    Bootstrap::Substitute(std::move(calls));
    auto check = AppLoginManager::CheckUpdate();
    EXPECT_EQ(Answer(false), kFailed);
    ASSERT_TRUE(Finish(check));
    EXPECT_EQ(check.Result(), 0);
    EXPECT_TRUE(Saw("boot失败"));
    ExpectEarlierPatchKept();
}

} // namespace
