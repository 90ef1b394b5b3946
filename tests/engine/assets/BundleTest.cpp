/*
 * Packs a small project into bundles and checks what comes back out, both for good input and for
 * damaged or misleading files. The fixture writes the source tree; the packer turns it into one
 * archive per top folder plus index.json, and the tests read the result through Bundle,
 * BundleIndex or the installed asset source. Packed assets must equal those loaded straight from
 * the folder. In the failure tests the result has to be empty and the log has to name the file at
 * fault, so a log capture is opened before each such call.
 */
#include "engine/assets/Bundle.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/assets/AssetPacker.h"
#include "engine/assets/AssetRuntime.h"
#include "engine/assets/BundleAssetSource.h"
#include "engine/assets/FolderAssetSource.h"
#include "engine/assets/PrefabAsset.h"
#include "tests/engine/assets/AssetTestSupport.h"

#include <zip.h>

#include <filesystem>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class BundleTest : public assetstest::ProjectTest {
protected:
    // Eight files, of which five become assets. The hidden file is skipped, the .meta sidecar only
    // supplies settings for its picture, and card.svg gives way to the .png of the same name. The
    // manifest lies outside Res, to cover assets without a top folder there.
    BundleTest() {
        Write("Assets/Res/Configs/first.json", R"({"level": 1})");
        Write("Assets/Res/Configs/.hidden.json", "{}");
        Write("Assets/Res/UI/Home.prefab", R"({"name": "Home"})");
        Write("Assets/Res/UI/Common/panel.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="12" height="8">
            <rect width="12" height="8" fill="#3366cc"/></svg>)");
        Write("Assets/Res/UI/Common/panel.svg.meta", R"({"border": [2, 2, 2, 2], "pixelsPerUnit": 64})");
        WritePng("Assets/Res/Textures/VIP/card.png", 5, 5, 9, 8, 7);
        Write("Assets/Res/Textures/VIP/card.svg", "<svg/>"); // the real .png wins; the SVG is not read
        Write("Assets/Manifest.asset", "manifest");
    }
    fs::path Pack(const std::string& folder = "out") {
        fs::path out = dir() / folder;
        // EXPECT and not ASSERT, because ASSERT needs a function that returns nothing. After a
        // failure the path is still returned.
        EXPECT_TRUE(PackAssets(project(), out));
        return out;
    }
    // A hand-made bundle with the given members, for damaged and hostile layouts.
    fs::path WriteZip(const std::vector<std::pair<std::string, std::string>>& members) {
        fs::path file = dir() / "hand.bundle";
        int code = 0;
        // The truncate flag empties an earlier file of the same name, so a loop can call this once
        // per case.
        zip_t* za = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        EXPECT_TRUE(za);
        for (auto& [name, bytes] : members) {
            // The zero tells libzip not to free the buffer. The bytes are not copied either and
            // are read at zip_close, so `members` has to stay alive until then.
            zip_source_t* src = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
            EXPECT_GE(zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_RAW), 0) << name;
        }
        EXPECT_EQ(zip_close(za), 0);
        return file;
    }
};

TEST_F(BundleTest, PackerWritesOneBundlePerTopFolderAndAnIndex) {
    auto result = PackAssets(project(), dir() / "out");
    ASSERT_TRUE(result);
    // Bundle names are the folders under Res in lower case; files outside Res go to "assets".
    EXPECT_EQ(result->bundles, (std::vector<std::string>{"assets", "configs", "textures", "ui"}));
    EXPECT_EQ(result->files, 5u);

    auto index = BundleIndex::Read(dir() / "out");
    ASSERT_TRUE(index);
    EXPECT_EQ(index->paths, (std::map<std::string, std::string>{
                                {"Assets/Manifest.asset", "assets"},
                                {"Assets/Res/Configs/first.json", "configs"},
                                {"Assets/Res/Textures/VIP/card.png", "textures"},
                                {"Assets/Res/UI/Common/panel.png", "ui"},
                                {"Assets/Res/UI/Home.prefab", "ui"},
                            }));

    auto ui = Bundle::Open(dir() / "out" / "ui.bundle");
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->name(), "ui");
    EXPECT_EQ(ui->Paths(),
              (std::vector<std::string>{"Assets/Res/UI/Common/panel.png", "Assets/Res/UI/Home.prefab"}));
    EXPECT_TRUE(ui->Contains("Assets/Res/UI/Home.prefab"));
    EXPECT_FALSE(ui->Contains("Assets/Res/UI/Common/panel.svg"));
    EXPECT_EQ(ui->Read("Assets/Res/UI/Home.prefab"), R"({"name": "Home"})");
    const BundleEntry* panel = ui->Find("Assets/Res/UI/Common/panel.png");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->kind, "texture");
    ASSERT_TRUE(panel->sprite);
    // The border and scale come from panel.svg.meta, so they follow the picture to its new name.
    EXPECT_EQ(panel->sprite->border, (std::array<float, 4>{2, 2, 2, 2}));
    EXPECT_EQ(panel->sprite->pixelsPerUnit, 64);
    EXPECT_EQ(ui->Find("Assets/Res/UI/Home.prefab")->kind, "prefab");

    LogCapture log;
    // This asset exists, but in another bundle: a bundle answers only for its own entries.
    EXPECT_FALSE(ui->Read("Assets/Res/Configs/first.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Assets/Res/Configs/first.json"));
}

TEST_F(BundleTest, BundlesServeWhatTheFolderServes) {
    fs::path out = Pack();
    FolderAssetSource folder(project());
    BundleAssetSource* bundles = UseBundles(out);
    ASSERT_TRUE(bundles);
    EXPECT_EQ(CurrentAssetSource(), bundles);
    for (const char* path : {"Assets/Res/UI/Common/panel.png", "Assets/Res/Textures/VIP/card.png"}) {
        // The folder source is asked directly, since LoadAsset goes through the bundles installed
        // above.
        auto a = std::dynamic_pointer_cast<Sprite>(folder.Load(path, typeid(Sprite)));
        auto b = LoadAsset<Sprite>(path);
        ASSERT_TRUE(a && b) << path;
        EXPECT_EQ(a->texture->pixels(), b->texture->pixels()) << path;
        EXPECT_EQ(a->rect, b->rect) << path;
        EXPECT_EQ(a->borderLeft, b->borderLeft) << path;
        EXPECT_EQ(a->pixelsPerUnit, b->pixelsPerUnit) << path;
    }
    // Checks a value set in the sidecar, so the comparisons above cannot pass merely because both
    // sides hold defaults.
    EXPECT_EQ(LoadAsset<Sprite>("Assets/Res/UI/Common/panel.png")->borderTop, 2);
    EXPECT_EQ(LoadAsset<TextAsset>("Assets/Res/Configs/first.json")->text, R"({"level": 1})");
    auto prefab = LoadAsset<PrefabAsset>("Assets/Res/UI/Home.prefab");
    ASSERT_TRUE(prefab);
    EXPECT_EQ(prefab->root.name, "Home");
    // While the first result is held, loading the path again gives the same object, not an equal
    // copy.
    EXPECT_EQ(LoadAsset<PrefabAsset>("Assets/Res/UI/Home.prefab"), prefab);

    LogCapture log;
    EXPECT_FALSE(LoadAsset<Texture>("Assets/Res/UI/Common/none.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Assets/Res/UI/Common/none.png"));
}

TEST_F(BundleTest, SameInputPacksToTheSameBytes) {
    fs::path a = Pack("a");
    fs::path b = Pack("b");
    // Compares whole files, so a time stamp or a changing file order inside an archive would show
    // up here.
    for (const char* file : {"index.json", "assets.bundle", "configs.bundle", "textures.bundle", "ui.bundle"})
        EXPECT_EQ(ReadFile(a / file), ReadFile(b / file)) << file;
}

TEST_F(BundleTest, PackerFailsWholeOnABadSource) {
    // Each case adds one bad file to a project that otherwise packs, and the loop removes it again
    // so that the next case fails for its own reason.
    const std::vector<std::pair<const char*, std::pair<std::string, std::string>>> cases = {
        {"broken SVG", {"Assets/Res/UI/broken.svg", "<svg"}},
        {"damaged sidecar", {"Assets/Res/Textures/VIP/card.png.meta", "{"}},
        {"folder that cannot name a bundle", {"Assets/Res/音效/a.txt", "x"}},
    };
    for (auto& [what, file] : cases) {
        Write(file.first, file.second);
        LogCapture log;
        EXPECT_FALSE(PackAssets(project(), dir() / "failed")) << what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, file.first)) << what;
        // Not even the output folder may be left behind, although the other sources could have
        // been packed.
        EXPECT_FALSE(fs::exists(dir() / "failed")) << what;
        fs::remove(project() / file.first);
    }
}

TEST_F(BundleTest, TruncatedOrMissingBundleIsReported) {
    fs::path out = Pack();
    const std::string whole = *ReadFile(out / "ui.bundle");
    // Cuts from nothing up to a single missing byte. A ZIP file keeps its directory at the end, so
    // even the smallest cut damages it.
    for (size_t keep : {size_t{0}, size_t{10}, whole.size() / 2, whole.size() - 1}) {
        // Each cut is made from the complete bytes in memory, not from the previous, shorter file.
        ASSERT_TRUE(WriteFileAtomic(out / "ui.bundle", whole.substr(0, keep)));
        LogCapture log;
        EXPECT_FALSE(Bundle::Open(out / "ui.bundle")) << keep;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "ui.bundle")) << keep;
        // One unreadable bundle is enough to refuse the whole folder.
        EXPECT_FALSE(UseBundles(out)) << keep;
    }
    // The index still lists the bundle, so its absence has to be noticed when the folder is
    // opened.
    fs::remove(out / "ui.bundle");
    LogCapture log;
    EXPECT_FALSE(BundleAssetSource::OpenFolder(out));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ui.bundle"));
}

TEST_F(BundleTest, DamagedMemberDataIsReportedOnRead) {
    fs::path out = Pack();
    std::string bytes = *ReadFile(out / "textures.bundle");
    // Pictures are stored as they are, so the PNG signature shows where the member's data sits.
    auto data = bytes.find("\x89PNG");
    ASSERT_NE(data, std::string::npos);
    // XOR with a nonzero value is sure to change the byte. Only picture data is touched, so
    // opening succeeds and the damage shows up when the member is read.
    bytes[data + 40] ^= 0x5a;
    ASSERT_TRUE(WriteFileAtomic(out / "textures.bundle", bytes));
    auto bundle = Bundle::Open(out / "textures.bundle");
    ASSERT_TRUE(bundle); // the archive's structure is intact
    LogCapture log;
    EXPECT_FALSE(bundle->Read("Assets/Res/Textures/VIP/card.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "textures.bundle"));
}

TEST_F(BundleTest, NamesThatEscapeOrMislead) {
    // Builds a table with one entry: `path` is the asset's name and `entry` the archive member
    // that holds its bytes.
    auto table = [](const std::string& path, const std::string& entry) {
        return R"({"version":1,"name":"ui","entries":[{"path":")" + path + R"(","entry":")" + entry +
               R"("}]})";
    };
    // Where a case adds an odd member, the table and the member it points to are in order, so the
    // extra name alone must make Open fail. The other cases spoil the table itself or what it
    // refers to.
    const std::vector<std::pair<const char*, std::vector<std::pair<std::string, std::string>>>> cases = {
        {"member climbing out",
         {{"bundle.json", table("Assets/a.txt", "Assets/a.txt")},
          {"Assets/a.txt", "a"},
          {"../evil.txt", "x"}}},
        {"absolute member",
         {{"bundle.json", table("Assets/a.txt", "Assets/a.txt")},
          {"Assets/a.txt", "a"},
          {"/tmp/evil.txt", "x"}}},
        {"entry climbing out",
         {{"bundle.json", table("Assets/a.txt", "Assets/../a.txt")}, {"Assets/a.txt", "a"}}},
        {"path climbing out", {{"bundle.json", table("../a.txt", "Assets/a.txt")}, {"Assets/a.txt", "a"}}},
        {"backslash member",
         {{"bundle.json", table("Assets/a.txt", "Assets/a.txt")},
          {"Assets/a.txt", "a"},
          {"..\\evil.txt", "x"}}},
        {"entry not in the archive",
         {{"bundle.json", table("Assets/a.txt", "Assets/b.txt")}, {"Assets/a.txt", "a"}}},
        {"no table", {{"Assets/a.txt", "a"}}},
        {"table not JSON", {{"bundle.json", "{"}}},
        {"unknown version", {{"bundle.json", R"({"version":2,"name":"ui","entries":[]})"}}},
        {"name not a bundle name", {{"bundle.json", R"({"version":1,"name":"../ui","entries":[]})"}}},
    };
    for (auto& [what, members] : cases) {
        fs::path file = WriteZip(members);
        LogCapture log;
        EXPECT_FALSE(Bundle::Open(file)) << what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "hand.bundle")) << what;
    }
}

TEST_F(BundleTest, WriterRoundTripKeepsNonAsciiPathsAndSettings) {
    BundleWriter w("ui");
    SpriteImport s;
    s.border = {1, 0, 1, 0};
    w.Add("Assets/Res/UI/成语/图.png", "png-bytes", s);
    w.Add("Assets/Res/UI/a.txt", "first");
    // Adding a path a second time replaces the first content and leaves a single entry.
    w.Add("Assets/Res/UI/a.txt", "second");
    // Nothing here creates the folder "w", so Write has to do it.
    ASSERT_TRUE(w.Write(dir() / "w" / "ui.bundle"));
    auto b = Bundle::Open(dir() / "w" / "ui.bundle");
    ASSERT_TRUE(b);
    // Paths come back sorted, not in the order they were added: "a" sorts before the bytes of the
    // Chinese folder name.
    EXPECT_EQ(b->Paths(), (std::vector<std::string>{"Assets/Res/UI/a.txt", "Assets/Res/UI/成语/图.png"}));
    EXPECT_EQ(b->Read("Assets/Res/UI/a.txt"), "second");
    EXPECT_EQ(b->Read("Assets/Res/UI/成语/图.png"), "png-bytes");
    EXPECT_EQ(b->Find("Assets/Res/UI/成语/图.png")->sprite, s);
    // An entry added without import settings reads back with none, not with default ones.
    EXPECT_FALSE(b->Find("Assets/Res/UI/a.txt")->sprite);
}

TEST_F(BundleTest, DamagedIndexIsReported) {
    fs::path out = Pack();
    // The bundles stay intact and only index.json is replaced. In the third case the path points
    // to bundle "x", which the list of bundles does not contain.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not JSON", "{"},
        {"bundle name climbing out", R"({"version":1,"bundles":["../ui"],"paths":{}})"},
        {"path in an unlisted bundle", R"({"version":1,"bundles":["ui"],"paths":{"Assets/a":"x"}})"},
        {"path climbing out", R"({"version":1,"bundles":["ui"],"paths":{"../a":"ui"}})"},
    };
    for (auto& [what, text] : cases) {
        ASSERT_TRUE(WriteFileAtomic(out / "index.json", text));
        LogCapture log;
        EXPECT_FALSE(UseBundles(out)) << what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "index.json")) << what;
    }
}

} // namespace
