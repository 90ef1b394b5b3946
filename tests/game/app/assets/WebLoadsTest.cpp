// Loads by address (a file, the fake server on loopback) and bundles whose folder is an address.
#include "engine/assets/PrefabAsset.h"
#include "game/app/assets/Assets.h"
#include "game/app/assets/WebAsset.h"
#include "game/app/assets/WebBundle.h"
#include "tests/game/app/assets/AssetLayerFixture.h"
#include "tests/support/FakeGameServer.h"

using namespace game;
using assetlayertest::Complete;
using assetlayertest::LayerTest;
using testsupport::Await;
using testsupport::FakeGameServer;
namespace fs = std::filesystem;

namespace {

class WebLoadTest : public LayerTest {
protected:
    WebLoadTest() { Utility::State().allowLoopbackHttp = true; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(server.port()) + "/" + path;
    }
    FakeGameServer server;
};

TEST_F(WebLoadTest, BodyGoesToTextBytesOrObjectByKind) {
    server.SetBundleFile("list.txt", "ui:2\n");
    auto text = Assets::LoadAsync(Url("list.txt"), typeid(engine::TextAsset));
    ASSERT_TRUE(dynamic_cast<WebAsset*>(text.get()));
    ASSERT_TRUE(Complete(text));
    EXPECT_EQ(text->error(), "");
    EXPECT_EQ(text->text, "ui:2\n");
    EXPECT_EQ(text->asset, nullptr);
    EXPECT_EQ(text->bytes, "");

    // Another kind keeps the raw body; the same address asked again is the same entry.
    server.SetBundleFile("blob", std::string("\0\1\2", 3));
    auto blob = Assets::Load(Url("blob"), typeid(engine::PrefabAsset));
    ASSERT_TRUE(Complete(blob));
    EXPECT_EQ(blob->bytes, std::string("\0\1\2", 3));
    EXPECT_EQ(Assets::LoadAsync(Url("blob"), typeid(engine::TextAsset)), blob);

    // A picture from a file:// address is decoded.
    WritePng("pic.png", 3, 2);
    auto pic = Assets::LoadAsync(Utility::ToUrl((project() / "pic.png").string()), typeid(engine::Texture));
    ASSERT_TRUE(Complete(pic));
    auto tex = std::dynamic_pointer_cast<engine::Texture>(pic->asset);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 3);
}

TEST_F(WebLoadTest, FailuresEndDoneWithTheReason) {
    struct Case {
        const char* what;
        std::string url;
        const char* error; // a part of the error
        bool sent;         // whether the request reached the server
    };
    server.SetBundleFile("stall", "x");
    server.SetBundleFault("stall", FakeGameServer::BundleFault::Stall);
    Utility::State().webLimits = {1, 1, 3};
    const std::vector<Case> cases = {
        {"not found", Url("missing.txt"), "", true},
        {"a scheme never fetched", "ftp://127.0.0.1/x", "not an address the game fetches", false},
        {"plain http elsewhere", "http://example.invalid/x", "not an address the game fetches", false},
        {"a missing file", "file:///nonexistent/x.txt", "", false},
        {"a server that stalls", Url("stall"), "timed out", true},
    };
    // The fake server answers an unknown path with an empty record, not an error: make it one.
    server.SetFault("missing.txt", testsupport::FaultSpec(testsupport::Fault::Http500));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = server.ReceivedCount() + server.BundleRequests("stall").size();
        auto entry = Assets::LoadAsync(c.url, typeid(engine::TextAsset));
        ASSERT_TRUE(Complete(entry, 600));
        EXPECT_NE(entry->error(), "");
        EXPECT_NE(entry->error().find(c.error), std::string::npos) << entry->error();
        EXPECT_EQ(entry->text, "");
        EXPECT_EQ(server.ReceivedCount() + server.BundleRequests("stall").size() > before, c.sent);
    }
    server.Release();
}

// The packaged folder is an address: every bundle, the manifests too, is fetched from the server.
class WebBundleTest : public WebLoadTest {
protected:
    void Serve() {
        for (const auto& f : fs::directory_iterator(bundleFolder()))
            server.SetBundleFile("pack/AssetBundles/Linux/" + f.path().filename().string(),
                                 *engine::ReadFile(f.path()));
        Utility::State().dataPath = Url("pack");
    }
};

TEST_F(WebBundleTest, LayerRunsFromBundlesAtAnAddress) {
    Write("Assets/Res/Configs/a.json", R"({"a":1})");
    Pack();
    Serve();
    ASSERT_EQ(Initialize(), "");
    auto text = Await(AssetsManager::LoadAsync<engine::TextAsset>("Assets/Res/Configs/a.json"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, R"({"a":1})");
    auto bundle = BundleNamed("configs");
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(dynamic_cast<WebBundle*>(bundle.get()));
    EXPECT_EQ(server.BundleRequests("pack/AssetBundles/Linux/configs").size(), 1u);
}

TEST_F(WebBundleTest, BundleThatDoesNotMatchItsHashIsRefused) {
    Write("Assets/Res/Configs/a.json", R"({"a":1})");
    Pack();
    Serve();
    ASSERT_EQ(Initialize(), "");
    server.SetBundleFault("pack/AssetBundles/Linux/configs", FakeGameServer::BundleFault::Corrupt);
    engine::LogCapture log;
    EXPECT_EQ(Await(AssetsManager::LoadAsync<engine::TextAsset>("Assets/Res/Configs/a.json")), nullptr);
    EXPECT_NE(BundleNamed("configs")->error().find("does not match its content hash"), std::string::npos);
}

} // namespace
