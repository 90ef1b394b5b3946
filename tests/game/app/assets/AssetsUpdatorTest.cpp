// The bundle version update against the fake server: packaged bundles at version 1, the server's
// with one bundle changed.
#include "game/app/assets/AssetsUpdator.h"
#include "engine/GameObject.h"
#include "game/app/assets/Assets.h"
#include "game/app/assets/Versions.h"
#include "tests/game/app/assets/AssetLayerFixture.h"
#include "tests/support/FakeGameServer.h"

#include <functional>

using namespace game;
using assetlayertest::LayerTest;
using testsupport::Await;
using testsupport::FakeGameServer;
namespace fs = std::filesystem;

namespace {

constexpr const char* kA = "Assets/Res/Configs/a.json"; // in the bundle "configs", changed
constexpr const char* kB = "Assets/Res/UI/b.json";      // in the bundle "ui", unchanged

// Text deflate cannot shrink, so the changed bundle is long enough to cut in the middle.
std::string Noise(size_t n) {
    std::string s;
    uint32_t x = 99;
    for (size_t i = 0; i < n; ++i) {
        x = x * 1103515245 + 12345;
        s += static_cast<char>('!' + (x >> 16) % 90);
    }
    return s;
}

class UpdatorTest : public LayerTest {
protected:
    UpdatorTest() {
        Utility::State().allowLoopbackHttp = true;
        Utility::State().downloadURL = "http://127.0.0.1:" + std::to_string(server.port()) + "/bundles";
        Write("Assets/Res/Configs/noise.txt", Noise(200000));
        Write(kA, R"({"v":1})");
        Write(kB, R"({"b":1})");
        Pack();
        std::ofstream(bundleFolder() / "versions.txt") << "configs:1\nui:1\n";
        Write(kA, R"({"v":2})");
        EXPECT_TRUE(engine::PackPackaged(project(), dir() / "server"));
        for (const auto& f : fs::directory_iterator(dir() / "server" / "AssetBundles" / "Linux"))
            server.SetBundleFile("bundles/Linux/" + f.path().filename().string(),
                                 *engine::ReadFile(f.path()));
        ServeList("configs:2\nui:1\n");
        EXPECT_EQ(Initialize(), "");
        updator = engine::GameObject::Create("Updator")->AddComponent<AssetsUpdator>();
    }

    void ServeList(const std::string& text) { server.SetBundleFile("bundles/Linux/versions.txt", text); }
    int Check() { return Await(updator->CheckUpdate(), 6000); }
    std::string ServerBytes(const std::string& bundle) const {
        return *engine::ReadFile(dir() / "server" / "AssetBundles" / "Linux" / bundle);
    }
    std::string LocalList() { return engine::ReadFile(updateFolder() / "versions.txt").value_or("(none)"); }
    static std::string TextOf(const std::string& path) {
        auto t = Await(AssetsManager::LoadAsync<engine::TextAsset>(path));
        return t ? t->text : "(none)";
    }
    std::vector<FakeGameServer::BundleRequest> Requests(const std::string& bundle) const {
        return server.BundleRequests("bundles/Linux/" + bundle);
    }

    FakeGameServer server;
    AssetsUpdator* updator = nullptr;
};

TEST_F(UpdatorTest, EqualListsFetchNothing) {
    ServeList("configs:1\nui:1\n");
    EXPECT_EQ(Check(), 1);
    EXPECT_EQ(updator->state, AssetsUpdator::State::Completed);
    EXPECT_EQ(updator->message, "nothing to update.");
    EXPECT_TRUE(Requests("configs").empty());
    EXPECT_TRUE(Requests("Linux").empty());
    // The packaged list became the local one.
    EXPECT_EQ(LocalList(), "configs:1\nui:1\n");
}

TEST_F(UpdatorTest, ChangedBundleIsFetchedWithProgressAndUsedFromTheUpdateFolder) {
    EXPECT_EQ(TextOf(kA), R"({"v":1})");
    std::vector<float> progress;
    updator->OnProgress.AddListener([&](float p) { progress.push_back(p); });
    EXPECT_EQ(Check(), 1);
    EXPECT_EQ(updator->message, "2 files has update.");
    EXPECT_EQ(LocalList(), "configs:2\nui:1\n");

    auto configs = Requests("configs");
    ASSERT_EQ(configs.size(), 2u);
    EXPECT_EQ(configs[0].method, "HEAD");
    EXPECT_EQ(configs[1].range, "bytes=0-" + std::to_string(ServerBytes("configs").size() - 1));
    EXPECT_TRUE(Requests("ui").empty());
    EXPECT_EQ(Requests("Linux").size(), 2u);

    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GE(progress.front(), 0.0f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);

    // The layer restarted onto the update folder: the new bundle is read, the unchanged one is
    // still the packaged one.
    EXPECT_EQ(*engine::ReadFile(updateFolder() / "configs"), ServerBytes("configs"));
    EXPECT_EQ(TextOf(kA), R"({"v":2})");
    EXPECT_EQ(BundleNamed("configs")->name, (updateFolder() / "configs").string());
    EXPECT_EQ(TextOf(kB), R"({"b":1})");
    EXPECT_EQ(BundleNamed("ui")->name, (bundleFolder() / "ui").string());
}

TEST_F(UpdatorTest, CutDownloadResumesByRange) {
    const std::string full = ServerBytes("configs");
    const size_t cut = full.size() / 2;
    server.SetBundleFault("bundles/Linux/configs", FakeGameServer::BundleFault::Cut, cut, 1);
    EXPECT_EQ(Check(), 0);
    EXPECT_EQ(updator->state, AssetsUpdator::State::Error);
    EXPECT_EQ(LocalList(), "configs:1\nui:1\n");
    EXPECT_FALSE(fs::exists(updateFolder() / "configs"));
    EXPECT_EQ(TextOf(kA), R"({"v":1})");

    // The next run asks only for what is missing.
    EXPECT_EQ(Check(), 1);
    auto configs = Requests("configs");
    ASSERT_EQ(configs.size(), 4u);
    EXPECT_EQ(configs[3].range, "bytes=" + std::to_string(cut) + "-" + std::to_string(full.size() - 1));
    EXPECT_EQ(*engine::ReadFile(updateFolder() / "configs"), full);
    EXPECT_EQ(TextOf(kA), R"({"v":2})");
}

TEST_F(UpdatorTest, PartialFileOfAnotherVersionStartsOver) {
    const std::string full = ServerBytes("configs");
    server.SetBundleFault("bundles/Linux/configs", FakeGameServer::BundleFault::Cut, full.size() / 2, 1);
    EXPECT_EQ(Check(), 0);
    ServeList("configs:3\nui:1\n");
    EXPECT_EQ(Check(), 1);
    auto configs = Requests("configs");
    ASSERT_EQ(configs.size(), 4u);
    EXPECT_EQ(configs[3].range, "bytes=0-" + std::to_string(full.size() - 1));
    EXPECT_EQ(*engine::ReadFile(updateFolder() / "configs"), full);
    EXPECT_EQ(LocalList(), "configs:3\nui:1\n");
}

TEST_F(UpdatorTest, FailedFileRecordsNoVersionAndLeavesTheBundlesInUse) {
    struct Case {
        const char* what;
        FakeGameServer::BundleFault fault;
        const char* list;
        const char* error; // a part of the error
    };
    const std::vector<Case> cases = {
        {"a server that stalls", FakeGameServer::BundleFault::Stall, "configs:2\nui:1\n", "timed out"},
        {"a damaged file", FakeGameServer::BundleFault::Corrupt, "configs:2\nui:1\n",
         "does not match the hash"},
        {"a cut connection", FakeGameServer::BundleFault::Cut, "configs:2\nui:1\n", "configs:"},
        {"a length past any bundle", FakeGameServer::BundleFault::HugeLength, "configs:2\nui:1\n",
         "more than a bundle can be"},
        {"a file the server does not have", FakeGameServer::BundleFault::None, "configs:1\nghost:1\nui:1\n",
         "ghost: not a readable bundle"},
    };
    Utility::State().downloadLimits = {1, 1, 5};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(updateFolder());
        ServeList(c.list);
        server.SetBundleFault("bundles/Linux/configs", c.fault, 1000);
        std::string error;
        auto sub = updator->OnError.AddListener([&](const std::string& e) { error = e; });
        EXPECT_EQ(Check(), 0);
        updator->OnError.RemoveListener(sub);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // A length out of range is refused before anything is fetched.
        if (c.fault == FakeGameServer::BundleFault::HugeLength) {
            EXPECT_EQ(Requests("configs").back().method, "HEAD");
        }
        EXPECT_EQ(LocalList(), "configs:1\nui:1\n");
        EXPECT_FALSE(fs::exists(updateFolder() / "configs"));
        EXPECT_FALSE(fs::exists(updateFolder() / "ghost"));
        EXPECT_FALSE(fs::exists(updateFolder() / "Linux"));
        EXPECT_EQ(TextOf(kA), R"({"v":1})");
        server.SetBundleFault("bundles/Linux/configs", FakeGameServer::BundleFault::None);
        server.Release();
    }
}

TEST_F(UpdatorTest, NamesThatAreNotOneFileInTheFolderAreSkipped) {
    ServeList("../escape:1\nsub/x:1\n/abs:1\n..:1\n.:1\ndownload.txt:1\nconfigs:2\nui:1\n");
    engine::LogCapture log;
    EXPECT_EQ(Check(), 1);
    EXPECT_EQ(updator->_downloads.size(), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"../escape\" is not a bundle file name; skipped"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"sub/x\" is not a bundle file name; skipped"));
    for (const char* name : {"../escape", "sub/x", "/abs", "..", "."})
        EXPECT_TRUE(Requests(name).empty()) << name;
    EXPECT_FALSE(fs::exists(updateFolder().parent_path() / "escape"));
    EXPECT_EQ(LocalList(), "configs:2\nui:1\n");
}

TEST_F(UpdatorTest, ClearGoesBackToThePackagedBundles) {
    EXPECT_EQ(Check(), 1);
    updator->Clear();
    EXPECT_FALSE(fs::exists(updateFolder()));
    EXPECT_EQ(updator->message, "click Check to start.");
    Assets::Clear();
    EXPECT_EQ(Initialize(), "");
    EXPECT_EQ(TextOf(kA), R"({"v":1})");
}

TEST_F(UpdatorTest, ListThatCannotBeReadEndsInError) {
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    const std::string url = Utility::State().downloadURL;
    const std::vector<Case> cases = {
        {"no server", [] { Utility::State().downloadURL = "http://127.0.0.1:1/bundles"; }},
        {"no download address", [] { Utility::State().downloadURL.clear(); }},
        {"no packaged list", [this] { fs::remove(bundleFolder() / "versions.txt"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Utility::State().downloadURL = url;
        fs::remove_all(updateFolder());
        c.damage();
        EXPECT_EQ(Check(), 0);
        EXPECT_EQ(updator->state, AssetsUpdator::State::Error);
        EXPECT_TRUE(Requests("configs").empty());
    }
}

TEST_F(UpdatorTest, SecondCheckWhileOneRunsWaitsForIt) {
    auto first = updator->CheckUpdate();
    auto second = updator->CheckUpdate();
    EXPECT_EQ(Await(second, 6000), 1);
    EXPECT_EQ(Await(first, 6000), 1);
    EXPECT_EQ(Requests("configs").size(), 2u); // one HEAD, one GET
}

} // namespace
