// Scene loads: a window file's tree replaces the scene's, or is built beside it.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "game/app/assets/Assets.h"
#include "game/app/assets/SceneAssetAsync.h"
#include "tests/game/app/assets/AssetLayerFixture.h"

using namespace game;
using assetlayertest::Complete;
using assetlayertest::LayerTest;

namespace {

class SceneTest : public LayerTest {
protected:
    static constexpr const char* kScene = "Assets/Res/Scenes/Hall.prefab";
    SceneTest() {
        Write(kScene, R"({"name":"Hall","children":[{"name":"Lamp"}]})");
        PackAndInitialize();
        engine::GameObject::Create("Old");
        engine::GameObject::Create("Kept")->dontDestroyOnLoad = true;
    }
    static bool HasRoot(const std::string& name) {
        for (auto& r : engine::Runtime::Current().roots())
            if (r->name() == name && !r->IsDestroyPending()) return true;
        return false;
    }
};

TEST_F(SceneTest, SingleReplacesTheSceneAdditiveBuildsBeside) {
    struct Case {
        bool async;
        bool additive;
    };
    for (Case c : {Case{false, false}, Case{true, false}, Case{true, true}, Case{false, true}}) {
        SCOPED_TRACE(std::string(c.async ? "async" : "sync") + (c.additive ? " additive" : " single"));
        if (!HasRoot("Old")) engine::GameObject::Create("Old");
        auto scene = Assets::LoadScene(kScene, c.async, c.additive);
        ASSERT_TRUE(scene);
        EXPECT_EQ(scene->sceneName, "Hall");
        EXPECT_EQ(scene->loadSceneMode, c.additive ? LoadSceneMode::Additive : LoadSceneMode::Single);
        ASSERT_TRUE(Complete(scene));
        EXPECT_EQ(scene->error(), "");
        ASSERT_TRUE(scene->root());
        EXPECT_TRUE(scene->root()->FindChild("Lamp"));
        EXPECT_EQ(HasRoot("Old"), c.additive);
        EXPECT_TRUE(HasRoot("Kept"));
        EXPECT_TRUE(HasRoot("Assets"));
        // Unloading takes the tree away once the step finds the entry unreferenced.
        engine::Handle<engine::GameObject> root(scene->root());
        Assets::UnloadScene(kScene);
        rt().RunFrames(2);
        EXPECT_TRUE(root.IsDestroyed());
    }
}

TEST_F(SceneTest, EveryLoadIsItsOwnEntry) {
    auto first = Assets::LoadScene(kScene, true, true);
    auto second = Assets::LoadScene(kScene, true, true);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->refCount, 1);
    ASSERT_TRUE(Complete(second));
    EXPECT_NE(first->root(), second->root());
}

TEST_F(SceneTest, AsyncProgressSplitsBundleAndScene) {
    auto scene = std::dynamic_pointer_cast<SceneAssetAsync>(Assets::LoadScene(kScene, true, false));
    ASSERT_TRUE(scene && scene->bundle);
    EXPECT_FLOAT_EQ(scene->progress(), 0.0f);
    ASSERT_TRUE(Complete(scene));
    EXPECT_FLOAT_EQ(scene->progress(), 1.0f);
}

TEST_F(SceneTest, MissingSceneLeavesTheSceneAsItWas) {
    auto scene = Assets::LoadScene("Assets/Res/Scenes/Nowhere.prefab", false, false);
    ASSERT_TRUE(Complete(scene));
    EXPECT_NE(scene->error().find("scene not found"), std::string::npos);
    EXPECT_EQ(scene->root(), nullptr);
    EXPECT_TRUE(HasRoot("Old"));
}

} // namespace
