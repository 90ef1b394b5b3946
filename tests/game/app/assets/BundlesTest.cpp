#include "game/app/assets/Bundles.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/PrefabAsset.h"
#include "game/app/assets/Assets.h"
#include "game/app/assets/AssetsManager.h"
#include "game/app/assets/BundleAssetAsync.h"
#include "tests/game/app/assets/AssetLayerFixture.h"

#include <map>

using namespace game;
using assetlayertest::LayerTest;
using testsupport::Await;

namespace {

std::string Path(const std::string& folder, const std::string& file) {
    return "Assets/Res/" + folder + "/" + file;
}

// Text that deflate cannot shrink much, so a bundle's size follows its length.
std::string Noise(size_t n) {
    std::string s;
    uint32_t x = 12345;
    for (size_t i = 0; i < n; ++i) {
        x = x * 1103515245 + 12345;
        s += static_cast<char>('!' + (x >> 16) % 90);
    }
    return s;
}

class BundlesTest : public LayerTest {};

TEST_F(BundlesTest, AtMostThreeOpensInFlight) {
    const std::vector<std::string> folders = {"A", "B", "C", "D", "E"};
    for (auto& f : folders)
        Write(Path(f, "x.json"), "{}");
    PackAndInitialize();
    for (auto& f : folders)
        AssetsManager::LoadAsync<engine::TextAsset>(Path(f, "x.json")).Forget();
    auto& st = Bundles::State();
    ASSERT_EQ(st.ready2Load.size(), 5u);

    // Per frame: which bundles have started their open. Each open ends in the step that starts it;
    // the next step frees the slots, the one after reuses them.
    auto started = [&] {
        std::string s;
        for (auto& f : folders) {
            std::string name(1, static_cast<char>(std::tolower(f[0])));
            s += BundleNamed(name)->loadState == LoadState::Init ? '.' : name[0];
        }
        return s;
    };
    const std::vector<std::pair<std::string, size_t>> frames = {
        {"abc..", 3}, // three start; found finished in the same step
        {"abc..", 0}, // the slots are freed after this step's start phase
        {"abcde", 2}, // the fourth and fifth start
        {"abcde", 0},
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        rt().RunFrame();
        EXPECT_EQ(started(), frames[i].first) << "frame " << i + 1;
        EXPECT_EQ(st.loading.size(), frames[i].second) << "frame " << i + 1;
    }
}

TEST_F(BundlesTest, SlowOpensNeverExceedTheLimit) {
    const std::vector<std::string> folders = {"A", "B", "C", "D", "E", "F", "G"};
    for (size_t i = 0; i < folders.size(); ++i)
        Write(Path(folders[i], "x.txt"), Noise(200 + 900 * (i % 3)));
    PackAndInitialize();
    Bundles::State().bytesReadPerFrame = 256;
    std::vector<engine::Task<std::shared_ptr<engine::TextAsset>>> loads;
    for (auto& f : folders)
        loads.push_back(AssetsManager::LoadAsync<engine::TextAsset>(Path(f, "x.txt")));
    size_t most = 0;
    bool all = rt().RunUntil(
        [&] {
            size_t reading = 0;
            for (auto& b : Bundles::State().bundles)
                reading += b->loadState == LoadState::LoadAssetBundle;
            most = std::max(most, reading);
            return std::all_of(loads.begin(), loads.end(), [](auto& t) { return t.IsCompleted(); });
        },
        500);
    ASSERT_TRUE(all);
    EXPECT_EQ(most, 3u);
    for (size_t i = 0; i < loads.size(); ++i)
        EXPECT_EQ(loads[i].Result()->text, Noise(200 + 900 * (i % 3))) << folders[i];
}

TEST_F(BundlesTest, DependenciesAreOpenBeforeTheObjectAndShared) {
    WritePng("Assets/Res/Textures/t.png", 2, 2);
    Write("Assets/Res/UI/A.prefab", WindowShowing("Assets/Res/Textures/t.png"));
    Write("Assets/Res/Effect/B.prefab", WindowShowing("Assets/Res/Textures/t.png"));
    Write("Assets/Res/Textures/filler.txt", Noise(3000)); // the picture's bundle takes longer to read
    PackAndInitialize();
    Bundles::State().bytesReadPerFrame = 512;

    auto window = Assets::LoadAsync("Assets/Res/UI/A.prefab", typeid(engine::PrefabAsset));
    auto textures = BundleNamed("textures");
    ASSERT_TRUE(textures);
    bool waited = false; // its own bundle open, the picture's still being read
    for (int i = 0; i < 100 && window->loadState != LoadState::Loaded; ++i) {
        rt().RunFrame();
        if (window->loadState == LoadState::Loaded) break;
        EXPECT_FALSE(window->asset);
        if (BundleNamed("ui")->loadState == LoadState::Loaded && textures->loadState != LoadState::Loaded)
            waited = true;
    }
    EXPECT_TRUE(waited);
    ASSERT_TRUE(window->asset);
    EXPECT_EQ(textures->loadState, LoadState::Loaded);
    EXPECT_EQ(textures->refCount, 1);

    // A second bundle needing the same one adds a reference; so does a direct load from it.
    auto effect = Assets::LoadAsync("Assets/Res/Effect/B.prefab", typeid(engine::PrefabAsset));
    EXPECT_EQ(textures->refCount, 2);
    auto picture = Assets::LoadAsync("Assets/Res/Textures/t.png", typeid(engine::Sprite));
    EXPECT_EQ(textures->refCount, 3);
    rt().RunUntil([&] { return effect->asset && picture->asset; }, 100);
    EXPECT_EQ(Bundles::State().bundles.size(), 3u); // ui, effect, textures: each opened once
}

TEST_F(BundlesTest, ProgressSplitsBundlesAndObject) {
    Write("Assets/Res/X/x.json", R"({"x":1})");
    Write("Assets/Res/X/x.prefab", WindowShowing("Assets/Res/A/a.png"));
    Write("Assets/Res/X/y.prefab", WindowShowing("Assets/Res/B/b.png"));
    // Pictures are stored as they are: one more byte of picture is one more byte of bundle.
    Write("Assets/Res/A/a.png", Noise(4000));
    Write("Assets/Res/B/b.png", "b");
    Pack();
    if (FileSize("a") % 2 == 1) {
        Write("Assets/Res/A/a.png", Noise(4001));
        Pack();
    }
    ASSERT_EQ(FileSize("a") % 2, 0u);
    ASSERT_EQ(Initialize(), "");
    auto& st = Bundles::State();
    st.MAX_LOAD_SIZE_PERFREME = 2; // the second dependency waits in the queue
    st.bytesReadPerFrame = FileSize("a") / 2;
    ASSERT_LE(FileSize("x"), st.bytesReadPerFrame);

    auto entry = Assets::LoadAsync("Assets/Res/X/x.json", typeid(engine::TextAsset));
    ASSERT_EQ(std::static_pointer_cast<BundleAsset>(entry)->bundle->dependencies.size(), 2u);
    EXPECT_FLOAT_EQ(entry->progress(), 0.0f);
    rt().RunFrame();
    // The bundle read whole, one dependency half, the other not started: 0.3 × (1 + 0.5 + 0) / 3.
    EXPECT_FLOAT_EQ(BundleNamed("x")->progress(), 1.0f);
    EXPECT_FLOAT_EQ(BundleNamed("a")->progress(), 0.5f);
    EXPECT_FLOAT_EQ(BundleNamed("b")->progress(), 0.0f);
    EXPECT_FLOAT_EQ(entry->progress(), 0.15f);
    ASSERT_TRUE(rt().RunUntil([&] { return entry->loadState == LoadState::Loaded; }, 100));
    EXPECT_FLOAT_EQ(entry->progress(), 1.0f);
    EXPECT_TRUE(entry->asset);
}

TEST_F(BundlesTest, TheUpdateFolderWins) {
    Write("Assets/Res/Configs/a.json", "packaged");
    Write("Assets/Res/UI/u.json", "packaged");
    Pack();
    assetlayertest::WriteBundle(updateFolder(), "configs", {{"Assets/Res/Configs/a.json", "updated"}});
    // A file named like a bundle but holding another one is refused, not served.
    assetlayertest::WriteBundle(updateFolder(), "ui-spare", {{"Assets/Res/UI/u.json", "x"}});
    std::filesystem::rename(updateFolder() / "ui-spare", updateFolder() / "textures");
    ASSERT_EQ(Initialize(), "");

    EXPECT_EQ(Await(AssetsManager::LoadAsync<engine::TextAsset>("Assets/Res/Configs/a.json"))->text,
              "updated");
    EXPECT_EQ(Await(AssetsManager::LoadAsync<engine::TextAsset>("Assets/Res/UI/u.json"))->text, "packaged");
    EXPECT_EQ(BundleNamed("configs")->name, (updateFolder() / "configs").string());
    EXPECT_EQ(BundleNamed("ui")->name, (bundleFolder() / "ui").string());

    engine::LogCapture log;
    EXPECT_FALSE(Bundles::Load("textures")->assetBundle());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "holds the bundle \"ui-spare\", not \"textures\""));
}

TEST_F(BundlesTest, NamesFromFilesNeverLeaveTheFolder) {
    Write("Assets/Res/Configs/a.json", "a");
    Pack();
    // A downloaded manifest asset whose tables point elsewhere: those entries are left out.
    assetlayertest::WriteBundle(updateFolder(), "manifest",
                                {{"Assets/Manifest.asset",
                                  R"({"bundles":["configs","../../../escape","ui/../configs"],
              "dirs":["Assets/Res/Configs","Assets/../.."],
              "assets":[{"bundle":0,"dir":0,"name":"a.json"},{"bundle":1,"dir":0,"name":"b.json"},
                        {"bundle":2,"dir":0,"name":"c.json"},{"bundle":0,"dir":1,"name":"etc"},
                        {"bundle":7,"dir":0,"name":"d.json"},{"bundle":0,"dir":-1,"name":"e.json"}]})"}});
    engine::LogCapture log;
    ASSERT_EQ(Initialize(), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "5 entries"));
    std::string bundle;
    EXPECT_TRUE(Assets::GetAssetBundleName("Assets/Res/Configs/a.json", bundle));
    for (const char* path : {"Assets/Res/Configs/b.json", "Assets/Res/Configs/c.json", "Assets/../../etc",
                             "Assets/Res/Configs/d.json", "Assets/Res/Configs/e.json"})
        EXPECT_FALSE(Assets::GetAssetBundleName(path, bundle)) << path;
    EXPECT_TRUE(Await(AssetsManager::LoadAsync<engine::TextAsset>("Assets/Res/Configs/a.json")));

    for (const char* name : {"../configs", "/etc/passwd", "a/b", "..", "", "x..y"}) {
        log.Clear();
        EXPECT_FALSE(Bundles::Load(name)) << name;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << name;
    }
}

TEST_F(BundlesTest, VariantsFollowTheActiveOrder) {
    auto& st = Bundles::State();
    st.manifest.emplace();
    for (const char* name : {"ui.sd", "ui.hd", "icons.hd", "plain"})
        st.manifest->Add({name, "", {}});
    struct Case {
        std::vector<std::string> active;
        const char* asked;
        const char* chosen;
        bool ambiguous;
    };
    const Case cases[] = {
        {{"hd", "sd"}, "ui", "ui.hd", false},
        {{"sd", "hd"}, "ui", "ui.sd", false},
        {{"sd"}, "ui.hd", "ui.sd", false},
        {{}, "ui", "ui.sd", true}, // no active variant matches: the first listed
        {{"sd"}, "icons", "icons.hd", true},
        {{"hd"}, "plain", "plain", false},
        {{"hd"}, "none", "none", false},
    };
    for (const Case& c : cases) {
        st.activeVariants = c.active;
        engine::LogCapture log;
        EXPECT_EQ(Bundles::RemapVariantName(c.asked), c.chosen) << c.asked;
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "Ambiguous asset bundle variant"), c.ambiguous)
            << c.asked;
    }
}

TEST_F(BundlesTest, BundlesThatNeedEachOtherOpenOnce) {
    WritePng("Assets/Res/P/p.png", 1, 1);
    WritePng("Assets/Res/Q/q.png", 1, 1);
    Write("Assets/Res/P/p.prefab", WindowShowing("Assets/Res/Q/q.png"));
    Write("Assets/Res/Q/q.prefab", WindowShowing("Assets/Res/P/p.png"));
    PackAndInitialize();
    EXPECT_EQ(Bundles::GetAllDependencies("p"), (std::vector<std::string>{"q"}));
    EXPECT_EQ(Bundles::GetAllDependencies("q"), (std::vector<std::string>{"p"}));
    EXPECT_TRUE(Await(AssetsManager::LoadAsync<engine::PrefabAsset>("Assets/Res/P/p.prefab")));
    EXPECT_TRUE(AssetsManager::Load<engine::PrefabAsset>("Assets/Res/Q/q.prefab"));
    EXPECT_EQ(Bundles::State().bundles.size(), 2u);
}

} // namespace
