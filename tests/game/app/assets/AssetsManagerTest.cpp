#include "game/app/assets/AssetsManager.h"
#include "engine/GameObject.h"
#include "engine/assets/PrefabAsset.h"
#include "game/app/assets/Assets.h"
#include "game/app/assets/Bundles.h"
#include "tests/game/app/assets/AssetLayerFixture.h"

using namespace game;
using assetlayertest::LayerTest;
using testsupport::Await;

namespace {

constexpr const char* kA = "Assets/Res/Configs/a.json";
constexpr const char* kB = "Assets/Res/Configs/b.json";
constexpr const char* kPicture = "Assets/Res/Textures/Common/p.png";
constexpr const char* kWindow = "Assets/Res/UI/Win.prefab";

bool HasLineEndingWith(const engine::LogCapture& log, engine::LogLevel level, const std::string& end) {
    for (auto& m : log.messages())
        if (m.level == level && m.text.size() >= end.size() && m.text.ends_with(end)) return true;
    return false;
}

class ManagerTest : public LayerTest {
protected:
    ManagerTest() {
        Write(kA, R"({"a":1})");
        Write(kB, R"({"b":2})");
        WritePng(kPicture, 4, 4);
        Write(kWindow, WindowShowing(kPicture));
    }
};

TEST_F(ManagerTest, InitializeReadsThePackageAndLetsGoWhatItUsed) {
    Pack();
    engine::LogCapture log;
    EXPECT_EQ(Initialize(), "");
    EXPECT_TRUE(HasLineEndingWith(log, engine::LogLevel::Warning, "AssetsManager init end:"));

    std::string bundle;
    EXPECT_TRUE(Assets::GetAssetBundleName(kA, bundle));
    EXPECT_EQ(bundle, "configs");
    EXPECT_TRUE(Assets::GetAssetBundleName(kWindow, bundle));
    EXPECT_EQ(bundle, "ui");
    EXPECT_TRUE(Assets::GetAssetBundleName("Assets/Manifest.asset", bundle));
    EXPECT_EQ(bundle, "manifest");
    EXPECT_FALSE(Assets::GetAssetBundleName("assets/res/configs/a.json", bundle)); // exact keys
    EXPECT_EQ(Assets::GetAllDependencies(kWindow), (std::vector<std::string>{"textures"}));

    // The platform manifest bundle and the manifest asset with its bundle are gone again.
    EXPECT_TRUE(Bundles::State().bundles.empty());
    EXPECT_TRUE(Assets::State().assets.empty());
    EXPECT_TRUE(Bundles::State().manifest);
}

struct InitFailure {
    const char* what;
    std::function<void(const std::filesystem::path& bundleFolder)> damage; // after a good pack
    const char* error;                                                     // a part of the result
};

class InitializeFailureTest : public ManagerTest, public ::testing::WithParamInterface<InitFailure> {};

TEST_P(InitializeFailureTest, ComesBackAsTheResultText) {
    Pack();
    GetParam().damage(bundleFolder());
    engine::LogCapture log;
    std::string result = Initialize();
    EXPECT_NE(result.find(GetParam().error), std::string::npos) << result;
    EXPECT_TRUE(HasLineEndingWith(log, engine::LogLevel::Warning, "AssetsManager init end:" + result));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, result));
    // Nothing is served, and nothing hangs.
    EXPECT_EQ(Await(AssetsManager::LoadAsync<engine::TextAsset>(kA)), nullptr);
}

using assetlayertest::WriteBundle;
namespace fs = std::filesystem;

INSTANTIATE_TEST_SUITE_P(
    Cases, InitializeFailureTest,
    ::testing::Values(
        InitFailure{"no packaged folder", [](const fs::path& f) { fs::remove_all(f.parent_path()); },
                    "Linux LoadFromFile failed."},
        InitFailure{"platform bundle truncated",
                    [](const fs::path& f) {
                        auto bytes = *engine::ReadFile(f / "Linux");
                        ASSERT_TRUE(engine::WriteFileAtomic(f / "Linux", bytes.substr(0, bytes.size() / 2)));
                    },
                    "Linux LoadFromFile failed."},
        InitFailure{"platform bundle of another name",
                    [](const fs::path& f) {
                        fs::copy_file(f / "manifest", f / "Linux", fs::copy_options::overwrite_existing);
                    },
                    "Linux LoadFromFile failed."},
        InitFailure{"platform manifest not a manifest",
                    [](const fs::path& f) {
                        WriteBundle(f, "Linux", {{"AssetBundleManifest", "{}"}});
                    },
                    "AssetBundleManifest == null"},
        InitFailure{"platform manifest names a bundle outside its folder",
                    [](const fs::path& f) {
                        WriteBundle(
                            f, "Linux",
                            {{"AssetBundleManifest",
                              R"({"version":1,"bundles":[{"name":"ui","dependencies":["../../ui"]}]})"}});
                    },
                    "AssetBundleManifest == null"},
        InitFailure{"manifest bundle missing", [](const fs::path& f) { fs::remove(f / "manifest"); },
                    "manifest == null"},
        InitFailure{"manifest asset not JSON",
                    [](const fs::path& f) {
                        WriteBundle(f, "manifest", {{"Assets/Manifest.asset", "{"}});
                    },
                    "manifest == null"},
        // Nesting this deep once overflowed the stack at every start.
        InitFailure{"manifest asset nested too deep",
                    [](const fs::path& f) {
                        WriteBundle(f, "manifest",
                                    {{"Assets/Manifest.asset", R"({"bundles":)" + std::string(100000, '[') +
                                                                   std::string(100000, ']') + R"(,"dirs":[]})"}});
                    },
                    "manifest == null"},
        InitFailure{"platform manifest nested too deep",
                    [](const fs::path& f) {
                        WriteBundle(f, "Linux",
                                    {{"AssetBundleManifest",
                                      R"({"version":1,"bundles":)" + std::string(100000, '[') +
                                          std::string(100000, ']') + "}"}});
                    },
                    "AssetBundleManifest == null"}),
    [](const auto& info) {
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(ManagerTest, LoadAsyncSharesOneEntryPerPath) {
    PackAndInitialize();
    auto first = AssetsManager::LoadAsync<engine::TextAsset>(kA);
    auto second = AssetsManager::LoadAsync<engine::TextAsset>(kA);
    ASSERT_EQ(Assets::State().assets.size(), 1u);
    EXPECT_EQ(EntryOf(kA)->refCount, 2);
    EXPECT_FALSE(first.IsCompleted());
    auto a = Await(first);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->text, R"({"a":1})");
    EXPECT_EQ(Await(second), a);

    // Loaded before: the same object, still only after the step and a poll.
    auto again = AssetsManager::LoadAsync<engine::TextAsset>(kA);
    EXPECT_FALSE(again.IsCompleted());
    rt().RunFrame();
    EXPECT_FALSE(again.IsCompleted());
    rt().RunFrame();
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_EQ(again.Result(), a);
    EXPECT_EQ(AssetsManager::Load<engine::TextAsset>(kA), a);
    EXPECT_EQ(EntryOf(kA)->refCount, 4);

    // A second kind for the same path keeps the first entry and its object.
    EXPECT_EQ(Await(AssetsManager::LoadAsync<engine::PrefabAsset>(kA)), nullptr);
    EXPECT_EQ(EntryOf(kA)->asset, a);
    EXPECT_EQ(Assets::State().assets.size(), 1u);
}

template <class T>
struct Loads {
    static engine::Task<bool> Async(std::string path) {
        co_return (co_await AssetsManager::LoadAsync<T>(std::move(path))) != nullptr;
    }
    static bool Sync(const std::string& path) { return AssetsManager::Load<T>(path) != nullptr; }
};

TEST_F(ManagerTest, FailuresYieldNoneAndAreNeverRetried) {
    Write("Assets/Res/Tables/t1.json", "1");
    Write("Assets/Res/Tables/t2.json", "2");
    Write("Assets/Res/Effect/fx.prefab", R"({"name":"fx"})");
    Pack();
    // A downloaded "tables" that lacks t2.json, and an effect bundle cut short on disk.
    assetlayertest::WriteBundle(updateFolder(), "tables", {{"Assets/Res/Tables/t1.json", "1"}});
    auto fx = *engine::ReadFile(bundleFolder() / "effect");
    ASSERT_TRUE(engine::WriteFileAtomic(bundleFolder() / "effect", fx.substr(0, fx.size() / 2)));
    ASSERT_EQ(Initialize(), "");

    struct Case {
        const char* what;
        std::string path;
        engine::Task<bool> (*loadAsync)(std::string);
        bool (*load)(const std::string&);
        const char* entryError; // a part of the entry's error
    };
    using Text = Loads<engine::TextAsset>;
    using Window = Loads<engine::PrefabAsset>;
    const Case cases[] = {
        {"not packed", "Assets/Res/Configs/none.json", Text::Async, Text::Sync, ""},
        {"missing from its bundle", "Assets/Res/Tables/t2.json", Text::Async, Text::Sync, ""},
        {"bundle file damaged", "Assets/Res/Effect/fx.prefab", Window::Async, Window::Sync,
         "effect LoadFromFile failed."},
        {"another type", kPicture, Window::Async, Window::Sync, ""},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        EXPECT_FALSE(Await(c.loadAsync(c.path))) << c.what;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AssetsManager Load Error:" + c.path)) << c.what;
        auto entry = EntryOf(c.path);
        ASSERT_TRUE(entry) << c.what;
        EXPECT_FALSE(entry->asset) << c.what;
        EXPECT_NE(entry->error().find(c.entryError), std::string::npos) << c.what << ": " << entry->error();
        // Later loads get the same entry and the same answer.
        const size_t entries = Assets::State().assets.size();
        EXPECT_FALSE(c.load(c.path)) << c.what;
        EXPECT_FALSE(Await(c.loadAsync(c.path))) << c.what;
        EXPECT_EQ(EntryOf(c.path), entry) << c.what;
        EXPECT_EQ(Assets::State().assets.size(), entries) << c.what;
    }
    // The rest of a bundle with a missing file still loads.
    EXPECT_TRUE(Await(AssetsManager::LoadAsync<engine::TextAsset>("Assets/Res/Tables/t1.json")));

    engine::LogCapture log;
    EXPECT_EQ(Await(AssetsManager::LoadAsync<engine::TextAsset>("")), nullptr);
    EXPECT_EQ(AssetsManager::Load<engine::TextAsset>(""), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "invalid path"));
}

TEST_F(ManagerTest, SynchronousLoadLogsNothingOnFailure) {
    PackAndInitialize();
    engine::LogCapture log;
    EXPECT_EQ(AssetsManager::Load<engine::TextAsset>("Assets/Res/Configs/none.json"), nullptr);
    EXPECT_EQ(AssetsManager::Load<engine::PrefabAsset>(kPicture), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ManagerTest, LoadBeforeInitialisationCachesTheEmptyResult) {
    Pack();
    // The per-frame step runs from the first use, so an early wait ends.
    EXPECT_EQ(Await(AssetsManager::LoadAsync<engine::TextAsset>(kA)), nullptr);
    ASSERT_EQ(Initialize(), "");
    EXPECT_EQ(Await(AssetsManager::LoadAsync<engine::TextAsset>(kA)), nullptr);
    EXPECT_EQ(AssetsManager::Load<engine::TextAsset>(kA), nullptr);
    EXPECT_TRUE(Await(AssetsManager::LoadAsync<engine::TextAsset>(kB)));
}

TEST_F(ManagerTest, SynchronousLoadsAndOpensUnderWay) {
    PackAndInitialize();
    auto pending = AssetsManager::LoadAsync<engine::TextAsset>(kA);
    // Its entry is not done yet: no object.
    EXPECT_EQ(AssetsManager::Load<engine::TextAsset>(kA), nullptr);
    // Another file of the bundle being opened: the open is finished at once.
    auto b = AssetsManager::Load<engine::TextAsset>(kB);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->text, R"({"b":2})");
    ASSERT_TRUE(BundleNamed("configs"));
    EXPECT_EQ(BundleNamed("configs")->loadState, LoadState::Loaded);
    EXPECT_TRUE(Bundles::State().ready2Load.empty());
    auto a = Await(pending);
    ASSERT_TRUE(a);
    EXPECT_EQ(Bundles::State().bundles.size(), 1u); // opened once

    // A window at once, with the bundle of its picture opened on the way.
    auto window = AssetsManager::Load<engine::PrefabAsset>(kWindow);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->root.name, "W");
    EXPECT_TRUE(BundleNamed("textures"));
}

TEST_F(ManagerTest, ClearEndsLoadsStillWaiting) {
    PackAndInitialize();
    auto pending = AssetsManager::LoadAsync<engine::TextAsset>(kA);
    Assets::Clear();
    EXPECT_EQ(Await(pending), nullptr);
    EXPECT_TRUE(Assets::State().assets.empty());
    EXPECT_TRUE(Bundles::State().bundles.empty());
    // The layer comes back after another initialisation, as the bundle updater runs it.
    ASSERT_EQ(Initialize(), "");
    EXPECT_TRUE(Await(AssetsManager::LoadAsync<engine::TextAsset>(kA)));
}

TEST_F(ManagerTest, UnreferencedEntriesAndBundlesAreLetGo) {
    PackAndInitialize();
    auto entry = Assets::LoadAsync(kA, typeid(engine::TextAsset));
    auto* holder = engine::GameObject::Create("holder");
    entry->Require(holder);
    EXPECT_EQ(entry->refCount, 2);
    rt().RunUntil([&] { return entry->loadState == LoadState::Loaded; }, 100);
    ASSERT_TRUE(entry->asset);
    Assets::Unload(entry);
    rt().RunFrame();
    EXPECT_TRUE(EntryOf(kA)); // still held by the object
    engine::Destroy(holder);
    rt().RunFrames(2);
    EXPECT_FALSE(EntryOf(kA));
    EXPECT_EQ(entry->loadState, LoadState::Unload);
    EXPECT_FALSE(entry->asset);
    EXPECT_FALSE(BundleNamed("configs"));
}

TEST_F(ManagerTest, CompletionHandlersRunInLoadOrderAndFailuresDoNotStopTheStep) {
    PackAndInitialize();
    auto b = Assets::LoadAsync(kB, typeid(engine::TextAsset));
    auto a = Assets::LoadAsync(kA, typeid(engine::TextAsset));
    std::vector<std::string> order;
    int lateRuns = 0;
    b->completed.AddListener([&](Asset& e) {
        order.push_back(e.name);
        // Added while the handlers run: it runs in the next step, not never.
        e.completed.AddListener([&](Asset&) { ++lateRuns; });
        throw std::runtime_error("handler fault");
    });
    a->completed.AddListener([&](Asset& e) { order.push_back(e.name); });
    engine::LogCapture log;
    rt().RunUntil([&] { return order.size() == 2; }, 100);
    rt().RunFrames(3);
    EXPECT_EQ(order, (std::vector<std::string>{kB, kA}));
    EXPECT_EQ(lateRuns, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "handler fault"));
}

} // namespace
