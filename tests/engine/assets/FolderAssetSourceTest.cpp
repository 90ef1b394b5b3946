/*
 * Runs a folder-backed asset source against small files written into a test project. The tests
 * cover how loads are cached, which requests are refused, how an SVG stands in for a missing PNG,
 * and how a .meta file beside a picture sets a sprite's border and scale. The fixture writes its
 * files and then makes the folder the current source, so the LoadAsset calls go through it. A
 * refusal comes back as an empty pointer plus a logged error.
 */
#include "engine/assets/FolderAssetSource.h"
#include "engine/Log.h"
#include "engine/assets/AssetRuntime.h"
#include "engine/assets/PrefabAsset.h"
#include "tests/engine/assets/AssetTestSupport.h"

#include <functional>

using namespace engine;
using assetstest::PixelAt;

namespace {

// Filled green and 24 x 16, so neither its colour nor its size can be confused with the red 4 x 3
// PNG of the fixture.
const char* kPanelSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="16">
    <rect width="24" height="16" fill="#00ff00"/></svg>)";

class FolderAssetsTest : public assetstest::ProjectTest {
protected:
    FolderAssetsTest() {
        WritePng("Assets/Res/Textures/red.png", 4, 3, 255, 0, 0);
        Write("Assets/Res/Configs/table.json", R"({"a": 1})");
        Write("Assets/Res/UI/Common/panel.svg", kPanelSvg);
        source = UseFolderAssets(project());
    }
    FolderAssetSource* source = nullptr;
};

TEST_F(FolderAssetsTest, LoadsOncePerPathAndKindAndShares) {
    ASSERT_TRUE(source);
    EXPECT_EQ(CurrentAssetSource(), source);
    auto tex = LoadAsset<Texture>("Assets/Res/Textures/red.png");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->path, "Assets/Res/Textures/red.png");
    EXPECT_EQ(tex->name, "red");
    // The last pixel of a 4 x 3 picture, so a wrong row length or a short decode shows up here.
    EXPECT_EQ(PixelAt(*tex, 3, 2), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(LoadAsset<Texture>("Assets/Res/Textures/red.png"), tex);
    auto sprite = LoadAsset<Sprite>("Assets/Res/Textures/red.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture, tex); // the sprite shares the picture's texture
    EXPECT_EQ(sprite->rect, (Rect{0, 0, 4, 3}));
    EXPECT_EQ(LoadAsset<Sprite>("Assets/Res/Textures/red.png"), sprite);
    auto text = LoadAsset<TextAsset>("Assets/Res/Configs/table.json");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, R"({"a": 1})");
    // Texture, sprite and text make three. The picture counts twice because the kind is part of
    // the key, and the repeated loads add nothing.
    EXPECT_EQ(source->loadedCount(), 3u);
}

TEST_F(FolderAssetsTest, FailuresAreNoneWithThePathLogged) {
    Write("Assets/Res/Textures/fake.png", "this is not a picture");
    Write("Assets/Res/Textures/odd.xyz", "?");
    struct Case {
        const char* what;
        std::string path;
        std::function<AssetPtr(const std::string&)> load;
    };
    auto texture = [](const std::string& p) { return LoadAsset<Texture>(p); };
    const std::vector<Case> cases = {
        {"missing file", "Assets/Res/Textures/none.png", texture},
        {"missing sprite", "Assets/Res/Textures/none.png",
         [](const std::string& p) { return LoadAsset<Sprite>(p); }},
        {"wrong kind for a table", "Assets/Res/Configs/table.json", texture},
        {"wrong kind for a picture", "Assets/Res/Textures/red.png",
         [](const std::string& p) { return LoadAsset<PrefabAsset>(p); }},
        {"unknown extension", "Assets/Res/Textures/odd.xyz",
         [](const std::string& p) { return LoadAsset<TextAsset>(p); }},
        {"undecodable bytes", "Assets/Res/Textures/fake.png", texture},
        {"escaping the root", "Assets/../../secret.png", texture},
        {"absolute path", "/etc/passwd.txt", [](const std::string& p) { return LoadAsset<TextAsset>(p); }},
        {"empty segment", "Assets//Res/Textures/red.png", texture},
    };
    for (auto& c : cases) {
        // A fresh capture for each case, because two cases share the path none.png and the first
        // one's message would otherwise satisfy the second.
        LogCapture log;
        EXPECT_FALSE(c.load(c.path)) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.path)) << c.what;
    }
    // Covers the whole table at once: no refused request left an entry behind, not even those
    // whose file exists but is of another kind.
    EXPECT_EQ(source->loadedCount(), 0u);
    // A failure is not remembered as a load: the same texture loads once it is valid.
    WritePng("Assets/Res/Textures/none.png", 1, 1, 0, 0, 0);
    EXPECT_TRUE(LoadAsset<Texture>("Assets/Res/Textures/none.png"));
}

TEST_F(FolderAssetsTest, PngPathFallsBackToTheSvg) {
    auto sprite = LoadAsset<Sprite>("Assets/Res/UI/Common/panel.png");
    ASSERT_TRUE(sprite);
    // The sprite keeps the path it was asked for, although the file on disk is panel.svg.
    EXPECT_EQ(sprite->path, "Assets/Res/UI/Common/panel.png");
    EXPECT_EQ(sprite->texture->width(), 24);
    EXPECT_EQ(sprite->texture->height(), 16);
    EXPECT_EQ(PixelAt(*sprite->texture, 12, 8), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_FALSE(sprite->hasBorder());
    // A real .png of the same name wins over the SVG.
    WritePng("Assets/Res/UI/Common/both.png", 2, 2, 0, 0, 255);
    Write("Assets/Res/UI/Common/both.svg", kPanelSvg);
    // The width tells the two files apart: 2 comes from the PNG, 24 would come from the SVG.
    EXPECT_EQ(LoadAsset<Texture>("Assets/Res/UI/Common/both.png")->width(), 2);
}

TEST_F(FolderAssetsTest, SidecarSetsBorderAndScale) {
    // The sidecar is named after the file on disk, panel.svg, and still applies when the sprite is
    // requested as panel.png. The four border values run left, bottom, right, top.
    Write("Assets/Res/UI/Common/panel.svg.meta", R"({"border": [1, 2, 3, 4], "pixelsPerUnit": 50})");
    Write("Assets/Res/Textures/red.png.meta", R"({"border": [1, 1, 1, 1]})");
    auto panel = LoadAsset<Sprite>("Assets/Res/UI/Common/panel.png");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->borderLeft, 1);
    EXPECT_EQ(panel->borderBottom, 2);
    EXPECT_EQ(panel->borderRight, 3);
    EXPECT_EQ(panel->borderTop, 4);
    EXPECT_EQ(panel->pixelsPerUnit, 50);
    auto red = LoadAsset<Sprite>("Assets/Res/Textures/red.png");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->borderTop, 1);
    // This sidecar gives no scale, so the default of 100 stays.
    EXPECT_EQ(red->pixelsPerUnit, 100);
}

TEST_F(FolderAssetsTest, BadSidecarsAreLoggedAndTheSpriteStillLoads) {
    // Each sidecar is refused for one reason. In the last case the left and right borders add up
    // to 3 + 2 = 5 in a picture 4 pixels wide.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"not JSON", "{border"},
        {"three border values", R"({"border": [1, 2, 3]})"},
        {"negative border", R"({"border": [-1, 0, 0, 0]})"},
        {"zero scale", R"({"pixelsPerUnit": 0})"},
        {"border wider than the picture", R"({"border": [3, 0, 2, 0]})"},
    };
    int n = 0;
    for (auto& [what, meta] : cases) {
        // Every case gets its own file name, s0.png to s4.png, because a sprite already loaded
        // would be handed out again without its new sidecar. The counter moves on here, which is
        // why the log check below uses n - 1.
        std::string path = "Assets/Res/Textures/s" + std::to_string(n++) + ".png";
        WritePng(path, 4, 4, 1, 2, 3);
        Write(path + ".meta", meta);
        LogCapture log;
        auto sprite = LoadAsset<Sprite>(path);
        ASSERT_TRUE(sprite) << what;
        EXPECT_FALSE(sprite->hasBorder()) << what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "s" + std::to_string(n - 1) + ".png")) << what;
    }
}

TEST_F(FolderAssetsTest, WithoutAnAssetsFolderTheCurrentSourceStays) {
    LogCapture log;
    EXPECT_FALSE(UseFolderAssets(dir() / "nowhere"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nowhere"));
    EXPECT_EQ(CurrentAssetSource(), source);
    FolderAssetSource* second = UseFolderAssets(project());
    EXPECT_EQ(CurrentAssetSource(), second);
    // A successful load also rules out that the comparison above held because both pointers were
    // null.
    EXPECT_TRUE(LoadAsset<Texture>("Assets/Res/Textures/red.png"));
}

} // namespace
