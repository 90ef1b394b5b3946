// The packer writes exactly the layout the layer reads.

#include "engine/assets/BundleManifest.h"
#include "game/app/assets/AssetsManifest.h"
#include "tests/game/app/assets/AssetLayerFixture.h"

using assetlayertest::LayerTest;
namespace fs = std::filesystem;

namespace {

class PackagedLayoutTest : public LayerTest {
protected:
    PackagedLayoutTest() {
        WritePng("Assets/Res/Textures/t.png", 2, 2);
        Write("Assets/Res/Textures/t.png.meta", R"({"border":[1,0,1,0]})");
        Write("Assets/Res/Effect/fx.prefab", WindowShowing("Assets/Res/Textures/t.png"));
        Write("Assets/Res/UI/Home.prefab", R"({"name":"Home","children":[
            {"name":"Fx","components":[{"type":"Holder","fields":{"effect":{"asset":"Assets/Res/Effect/fx.prefab"},
             "missing":{"asset":"Assets/Res/UI/gone.png"}}}]}]})");
        Write("Assets/Res/Configs/a.json", "{}");
        Write("Assets/Other/readme.txt", "x");
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(bundleFolder()))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(PackagedLayoutTest, BundlesManifestsAndDependencies) {
    engine::LogCapture log;
    auto result = engine::PackPackaged(project(), packaged());
    ASSERT_TRUE(result);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Assets/Res/UI/gone.png, which is not packed"));
    EXPECT_EQ(result->bundles, (std::vector<std::string>{"assets", "configs", "effect", "textures", "ui"}));
    EXPECT_EQ(Files(), (std::vector<std::string>{"Linux", "assets", "configs", "effect", "manifest",
                                                 "textures", "ui"}));
    // Dependencies are complete: the home window needs the effect and, through it, the picture.
    EXPECT_EQ(result->dependencies["ui"], (std::vector<std::string>{"effect", "textures"}));
    EXPECT_EQ(result->dependencies["effect"], (std::vector<std::string>{"textures"}));
    EXPECT_TRUE(result->dependencies["textures"].empty());

    auto platform = engine::Bundle::Open(bundleFolder() / "Linux");
    ASSERT_TRUE(platform);
    auto manifest = engine::BundleManifest::Parse(*platform->Read("AssetBundleManifest"), "Linux");
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->GetAllAssetBundles(),
              (std::vector<std::string>{"assets", "configs", "effect", "textures", "ui", "manifest"}));
    EXPECT_EQ(*manifest->GetAllDependencies("ui"), result->dependencies["ui"]);
    for (auto& name : manifest->GetAllAssetBundles()) {
        EXPECT_EQ(manifest->GetAssetBundleHash(name),
                  engine::ContentHash(*engine::ReadFile(bundleFolder() / name)))
            << name;
        auto b = engine::Bundle::Open(bundleFolder() / name);
        ASSERT_TRUE(b) << name;
        EXPECT_EQ(b->name(), name);
    }
    EXPECT_EQ(
        engine::Bundle::Open(bundleFolder() / "textures")->Find("Assets/Res/Textures/t.png")->sprite->border,
        (std::array<float, 4>{1, 0, 1, 0}));

    auto assets = game::AssetsManifest::Parse(
        *engine::Bundle::Open(bundleFolder() / "manifest")->Read("Assets/Manifest.asset"), "manifest");
    ASSERT_TRUE(assets);
    EXPECT_EQ(assets->bundles, result->bundles);
    std::map<std::string, std::string> table;
    for (auto& a : assets->assets)
        table[assets->dirs[a.dir] + "/" + a.name] = assets->bundles[a.bundle];
    EXPECT_EQ(table, (std::map<std::string, std::string>{{"Assets/Other/readme.txt", "assets"},
                                                         {"Assets/Res/Configs/a.json", "configs"},
                                                         {"Assets/Res/Effect/fx.prefab", "effect"},
                                                         {"Assets/Res/Textures/t.png", "textures"},
                                                         {"Assets/Res/UI/Home.prefab", "ui"}}));
}

TEST_F(PackagedLayoutTest, SameInputPacksToTheSameBytes) {
    ASSERT_TRUE(engine::PackPackaged(project(), dir() / "one"));
    ASSERT_TRUE(engine::PackPackaged(project(), dir() / "two"));
    for (auto& e : fs::directory_iterator(dir() / "one" / "AssetBundles" / "Linux")) {
        auto name = e.path().filename();
        EXPECT_EQ(engine::ReadFile(e.path()),
                  engine::ReadFile(dir() / "two" / "AssetBundles" / "Linux" / name))
            << name;
    }
}

TEST_F(PackagedLayoutTest, APackReplacesThePreviousWhole) {
    Pack();
    fs::remove_all(project() / "Assets" / "Res" / "Configs");
    Pack();
    EXPECT_FALSE(fs::exists(bundleFolder() / "configs"));
    EXPECT_TRUE(fs::exists(bundleFolder() / "ui"));
}

TEST_F(PackagedLayoutTest, BadSourcesWriteNothingAndKeepThePreviousPack) {
    Pack();
    const auto before = *engine::ReadFile(bundleFolder() / "Linux");
    const std::vector<std::pair<const char*, std::pair<std::string, std::string>>> cases = {
        {"the manifest asset as a source", {"Assets/Manifest.asset", "{}"}},
        {"a folder named like the manifest bundle", {"Assets/Res/Manifest/x.json", "{}"}},
        {"a folder named like the platform", {"Assets/Res/linux/x.json", "{}"}},
        {"a window file that does not parse", {"Assets/Res/UI/Broken.prefab", "{\"name\": 1}"}},
        {"a folder that cannot name a bundle", {"Assets/Res/ui.hd/x.json", "{}"}},
    };
    for (auto& [what, file] : cases) {
        Write(file.first, file.second);
        engine::LogCapture log;
        EXPECT_FALSE(engine::PackPackaged(project(), packaged())) << what;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, file.first)) << what;
        EXPECT_EQ(engine::ReadFile(bundleFolder() / "Linux"), before) << what;
        EXPECT_FALSE(fs::exists(bundleFolder().string() + ".packing")) << what;
        fs::remove(project() / file.first);
    }
    for (const char* platform : {"../up", "a/b", "", "Linux.x"}) {
        EXPECT_FALSE(engine::PackPackaged(project(), packaged(), platform)) << platform;
        EXPECT_FALSE(fs::exists(packaged() / "up")) << platform;
    }
}

} // namespace
