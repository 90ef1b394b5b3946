// The layer as the engine's asset source, the packed Sample window of the build, and the
// development folder option.

#include "engine/GameObject.h"
#include "engine/assets/FolderAssetSource.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/app/assets/Assets.h"
#include "game/app/assets/AssetsManager.h"
#include "tests/game/app/assets/AssetLayerFixture.h"

using namespace game;
using assetlayertest::LayerTest;
using testsupport::Await;

namespace {

constexpr const char* kPicture = "Assets/Res/Textures/Common/p.png";

class LayerSourceTest : public LayerTest {
protected:
    LayerSourceTest() {
        engine::RegisterUiComponents();
        WritePng(kPicture, 6, 4);
        Write(std::string(kPicture) + ".meta", R"({"border":[1,2,1,2],"pixelsPerUnit":50})");
        Write("Assets/Res/UI/Both.prefab", R"({"name":"Both","children":[
            {"name":"Img","components":[{"type":"Image","fields":{"sprite":{"asset":"Assets/Res/Textures/Common/p.png"}}}]},
            {"name":"Raw","components":[{"type":"RawImage","fields":{"texture":{"asset":"Assets/Res/Textures/Common/p.png"}}}]}]})");
    }
};

TEST_F(LayerSourceTest, EngineLoadsGoThroughTheSameEntries) {
    PackAndInitialize();
    auto sprite = Await(AssetsManager::LoadAsync<engine::Sprite>(kPicture));
    ASSERT_TRUE(sprite);
    // The bundle table's sprite settings are applied.
    EXPECT_EQ(sprite->borderLeft, 1);
    EXPECT_EQ(sprite->borderBottom, 2);
    EXPECT_EQ(sprite->pixelsPerUnit, 50);
    EXPECT_EQ(engine::LoadAsset<engine::Sprite>(kPicture), sprite);

    // A window showing the picture as a sprite and as a texture gets both, from one entry.
    auto prefab = engine::LoadAsset<engine::PrefabAsset>("Assets/Res/UI/Both.prefab");
    ASSERT_TRUE(prefab);
    EXPECT_EQ(AssetsManager::Load<engine::PrefabAsset>("Assets/Res/UI/Both.prefab"), prefab);
    engine::LogCapture log;
    engine::GameObject* window = engine::Instantiate(*prefab);
    EXPECT_EQ(window->FindChild("Img")->GetComponent<engine::Image>()->sprite, sprite);
    EXPECT_EQ(window->FindChild("Raw")->GetComponent<engine::RawImage>()->texture, sprite->texture);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(Assets::State().assets.size(), 2u);

    EXPECT_FALSE(engine::LoadAsset<engine::Texture>("Assets/Res/Textures/Common/none.png"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Assets/Res/Textures/Common/none.png"));
}

TEST_F(LayerSourceTest, DevelopmentFolderIsAnOptionOffByDefault) {
    EXPECT_TRUE(Utility::State().assetBundleMode);
    EXPECT_FALSE(AssetsManager::UseDevelopmentFolderAssets(dir() / "nowhere"));
    EXPECT_TRUE(Utility::State().assetBundleMode);

    // No pack at all: the project tree serves, SVG pictures rasterised to their .png path.
    Write(
        "Assets/Res/Textures/Common/v.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="3"><rect width="8" height="3"/></svg>)");
    ASSERT_TRUE(AssetsManager::UseDevelopmentFolderAssets(project()));
    EXPECT_EQ(Initialize(), "");
    auto svg = Await(AssetsManager::LoadAsync<engine::Sprite>("Assets/Res/Textures/Common/v.png"));
    ASSERT_TRUE(svg);
    EXPECT_EQ(svg->texture->width(), 8);
    auto sprite = AssetsManager::Load<engine::Sprite>(kPicture);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->borderBottom, 2);
    EXPECT_EQ(Await(AssetsManager::LoadAsync<engine::Sprite>(kPicture)), sprite);
    EXPECT_EQ(engine::LoadAsset<engine::Texture>(kPicture), sprite->texture);
    EXPECT_EQ(Await(AssetsManager::LoadAsync<engine::TextAsset>("Assets/Res/Configs/none.json")), nullptr);
    EXPECT_EQ(AssetsManager::Load<engine::TextAsset>("../../etc/passwd"), nullptr);
}

// The window file of the build's own packaged folder, as the game will open it.
TEST_F(LayerTest, SampleWindowLoadsFromTheBuildsBundles) {
    engine::RegisterUiComponents();
    engine::RegisterTextComponents();
    Utility::State().dataPath = IC_PACKAGED_DIR;
    ASSERT_EQ(Initialize(), "");
    auto* root = engine::GameObject::Create("UIRoot");
    root->AddComponent<engine::Canvas>();
    auto prefab = Await(AssetsManager::LoadAsync<engine::PrefabAsset>("Assets/Res/UI/Sample.prefab"));
    ASSERT_TRUE(prefab);
    engine::LogCapture log;
    engine::GameObject* window = engine::Instantiate(*prefab, root);
    ASSERT_TRUE(window);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0); // every asset reference loaded

    // Its pictures came from the textures bundle, opened with the window's as its dependency,
    // and match what the project tree gives.
    auto* intro = window->FindChild("Intro")->GetComponent<engine::Image>();
    ASSERT_TRUE(intro && intro->sprite);
    EXPECT_EQ(intro->sprite, AssetsManager::Load<engine::Sprite>("Assets/Res/Textures/Common/panel.png"));
    EXPECT_EQ(intro->sprite->borderLeft, 30);
    engine::FolderAssetSource tree(IC_PROJECT_ROOT);
    auto fromTree = std::dynamic_pointer_cast<engine::Sprite>(
        tree.Load("Assets/Res/Textures/Common/panel.png", typeid(engine::Sprite)));
    ASSERT_TRUE(fromTree);
    EXPECT_EQ(intro->sprite->texture->pixels(), fromTree->texture->pixels());
    ASSERT_TRUE(BundleNamed("textures"));
    EXPECT_GE(BundleNamed("textures")->refCount, 2);
    rt().RunFrames(3);
}

} // namespace
