// The review showcases stay out of a release: the packer leaves them out of the release pack and
// puts them into the review pack's own bundle; the build's two packs show it.

#include "engine/assets/BundleManifest.h"
#include "game/app/assets/AssetsManifest.h"
#include "tests/game/app/assets/AssetLayerFixture.h"

#include <map>
#include <set>

using assetlayertest::LayerTest;
namespace fs = std::filesystem;

namespace {

// Project path → bundle, from a pack's manifest asset; empty when it does not read.
std::map<std::string, std::string> PackedPaths(const fs::path& packaged) {
    std::map<std::string, std::string> table;
    auto bundle = engine::Bundle::Open(packaged / "AssetBundles" / "Linux" / "manifest");
    if (!bundle) return table;
    auto text = bundle->Read("Assets/Manifest.asset");
    auto assets = text ? game::AssetsManifest::Parse(*text, "manifest") : nullptr;
    if (!assets) return table;
    for (auto& a : assets->assets)
        table[assets->dirs[a.dir] + "/" + a.name] = assets->bundles[a.bundle];
    return table;
}

TEST(ReviewPathTest, AFolderNamedShowcaseOrDebugAnywhereMakesAReviewPath) {
    const std::pair<const char*, bool> cases[] = {
        {"Assets/Res/UI/Common/Showcase/Toast.prefab", true},
        {"Assets/Res/UI/Showcase/Deep/Er.prefab", true},
        {"Assets/Res/Showcase/x.json", true},
        {"Assets/Res/UI/Common/Showcase.prefab", false}, // a file, not a folder
        {"Assets/Res/UI/Showcases/x.prefab", false},
        {"Assets/Res/UI/MyShowcase/x.prefab", false},
        {"Assets/Res/UI/showcase/x.prefab", false}, // the folder's name is exact
        {"Assets/Res/UI/Debug/DebugLayer.prefab", true}, // the developer panel
        {"Assets/Res/Textures/Debug/panel.png", true},
        {"Assets/Res/UI/Debugger/x.prefab", false},
        {"", false},
    };
    for (auto& [path, review] : cases)
        EXPECT_EQ(engine::IsReviewPath(path), review) << path;
}

class ReviewPackTest : public LayerTest {};

TEST_F(ReviewPackTest, ReleaseLeavesShowcasesOutAndTheReviewPackBundlesThemApart) {
    Write("Assets/Res/UI/Home.prefab", R"({"name":"Home"})");
    Write("Assets/Res/UI/Common/Showcase/Toast.prefab", WindowShowing("Assets/Res/Textures/t.png"));
    WritePng("Assets/Res/Textures/t.png", 2, 2);
    const fs::path review = dir() / "review";
    auto result = engine::PackPackaged(project(), packaged(), "Linux", review);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->bundles, (std::vector<std::string>{"textures", "ui"}));
    EXPECT_EQ(PackedPaths(packaged()),
              (std::map<std::string, std::string>{{"Assets/Res/Textures/t.png", "textures"},
                                                  {"Assets/Res/UI/Home.prefab", "ui"}}));
    EXPECT_EQ(PackedPaths(review),
              (std::map<std::string, std::string>{{"Assets/Res/Textures/t.png", "textures"},
                                                  {"Assets/Res/UI/Common/Showcase/Toast.prefab", "review"},
                                                  {"Assets/Res/UI/Home.prefab", "ui"}}));
    // The review bundle loads its picture from the shared bundle.
    auto platform = engine::Bundle::Open(review / "AssetBundles" / "Linux" / "Linux");
    ASSERT_TRUE(platform);
    auto manifest = engine::BundleManifest::Parse(*platform->Read("AssetBundleManifest"), "Linux");
    ASSERT_TRUE(manifest);
    EXPECT_EQ(*manifest->GetAllDependencies("review"), (std::vector<std::string>{"textures"}));
}

TEST_F(ReviewPackTest, AFolderNamedLikeTheReviewBundleIsRefused) {
    Write("Assets/Res/Review/x.json", "{}");
    engine::LogCapture log;
    EXPECT_FALSE(engine::PackPackaged(project(), packaged()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Assets/Res/Review/x.json"));
}

// The build's own packs against the project tree: every showcase in the review pack's bundle, none
// in the release pack that the install copies.
TEST(BuildPacksTest, ReleasePackHoldsNoShowcaseAndTheReviewPackHoldsThemAll) {
    std::set<std::string> showcases;
    const fs::path root(IC_PROJECT_ROOT);
    for (auto& e : fs::recursive_directory_iterator(root / "Assets")) {
        const std::string path = e.path().lexically_relative(root).generic_string();
        if (!e.is_regular_file() || !engine::IsReviewPath(path) || e.path().extension() == ".meta") continue;
        // SVG art is packed as the picture it draws.
        if (e.path().extension() == ".svg")
            showcases.insert(path.substr(0, path.size() - 4) + ".png");
        else
            showcases.insert(path);
    }
    ASSERT_FALSE(showcases.empty());

    const auto release = PackedPaths(IC_PACKAGED_DIR);
    ASSERT_FALSE(release.empty()) << IC_PACKAGED_DIR;
    for (auto& [path, bundle] : release) {
        EXPECT_FALSE(engine::IsReviewPath(path)) << path;
        EXPECT_NE(bundle, engine::kReviewBundle) << path;
    }

    const auto review = PackedPaths(IC_REVIEW_DIR);
    std::set<std::string> inReview;
    for (auto& [path, bundle] : review) {
        if (bundle == engine::kReviewBundle) inReview.insert(path);
        // Everything else is packed as the release packs it.
        else
            EXPECT_EQ(release.count(path), 1u) << path;
    }
    EXPECT_EQ(inReview, showcases);
    EXPECT_EQ(review.size(), release.size() + showcases.size());
}

} // namespace
