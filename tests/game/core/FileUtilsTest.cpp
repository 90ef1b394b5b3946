/*
 * Checks the file helpers and the JSON reader and writer against real files below the test's own
 * folder. Put lays out the input, the helper runs, and Get or Tree reads the result back from
 * disk, so the tests judge what was written as well as the returned bool. A captured log shows
 * which failures are reported and which are silent. The name and path tests handle text only and
 * need no runtime.
 */
#include "game/core/FileHelper.h"
#include "game/core/JsonFileReader.h"
#include "game/core/JsonFileWriter.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/assets/AssetPacker.h"
#include "engine/PlayerPrefs.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using game::FileAttributes;
using game::FileHelper;

// Folders are created first because an ofstream won't make them. Binary mode keeps the bytes
// exact, which the size tests count on, and the temporary stream closes at the end of the
// statement, so the text is on disk on return.
void Put(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// An unreadable file gives a marker text, so a comparison fails with a clear message and an absent
// file can't pass for an empty one.
std::string Get(const fs::path& path) {
    return engine::ReadFile(path).value_or("<missing>");
}

// Every file below `root`, by relative path, with its content.
std::map<std::string, std::string> Tree(const fs::path& root) {
    std::map<std::string, std::string> out;
    // The iterator would throw on a missing root, so a folder that was not created counts as an
    // empty tree.
    if (!fs::exists(root)) return out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) out[fs::relative(e.path(), root).generic_string()] = Get(e.path());
    return out;
}

// Each test gets its paths and its log capture from here. src and dest are only path values:
// neither folder exists until a test puts something in it.
class FileHelperTest : public testsupport::RuntimeTest {
protected:
    fs::path src = dir() / "src";
    fs::path dest = dir() / "dest";
    engine::LogCapture log;
};

TEST_F(FileHelperTest, CopyTreeSkipsIgnoredEntriesAndKeepsExistingFilesUnlessCovering) {
    Put(src / "a.txt", "new a");
    Put(src / "b.meta", "meta");
    Put(src / "sub/c.txt", "c");
    Put(src / "sub/deeper/e.txt", "e");
    Put(src / "skip/d.txt", "d");
    Put(src / "sub/skip/f.txt", "f"); // ignored at any depth
    Put(dest / "a.txt", "old a");

    std::vector<std::string> notified;
    // The arguments after the paths are the ignored extensions, the ignored folder names, whether
    // to cover existing files, and a callback run with each copied file's target path.
    EXPECT_TRUE(FileHelper::CopyDirectoryAllChildren(src, dest, {".meta"}, {"skip"}, false,
                                                     [&](const std::string& p) { notified.push_back(p); }));
    const std::map<std::string, std::string> kept{
        {"a.txt", "old a"}, {"sub/c.txt", "c"}, {"sub/deeper/e.txt", "e"}};
    EXPECT_EQ(Tree(dest), kept);
    // a.txt is absent because it was kept, not copied. A folder's own files come before those of
    // its subfolders.
    EXPECT_EQ(notified, (std::vector<std::string>{(dest / "sub/c.txt").string(),
                                                  (dest / "sub/deeper/e.txt").string()}));

    // The callback may be left out. Covering now replaces the old a.txt.
    EXPECT_TRUE(FileHelper::CopyDirectoryAllChildren(src, dest, {".meta"}, {"skip"}, true));
    EXPECT_EQ(Get(dest / "a.txt"), "new a");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(FileHelperTest, CopyTreeAnswersFalseAfterAFailureOnTheWay) {
    Put(src / "a.txt", "a");
    Put(src / "b.txt", "b");
    Put(src / "c.txt", "c");
    // Makes dest/b.txt a non-empty folder, so a file can't be written there.
    Put(dest / "b.txt/blocker", "a folder stands where b.txt should go");

    EXPECT_FALSE(FileHelper::CopyDirectoryAllChildren(src, dest, {}, {}, true));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "b.txt"));
    // Entries are copied in name order and nothing is rolled back: a.txt stays after b.txt fails,
    // and c.txt is not reached.
    EXPECT_EQ(Get(dest / "a.txt"), "a");
    EXPECT_FALSE(fs::exists(dest / "c.txt")) << "the copy ends at the failure";

    log.Clear();
    // A missing source, a target inside the source and a target equal to the source are each
    // refused with one error. A copy into its own source could meet its own output, so the check
    // has to come before any folder is made.
    EXPECT_FALSE(FileHelper::CopyDirectoryAllChildren(dir() / "missing", dest, {}, {}, true));
    EXPECT_FALSE(FileHelper::CopyDirectoryAllChildren(src, src / "inside", {}, {}, true));
    EXPECT_FALSE(FileHelper::CopyDirectoryAllChildren(src, src, {}, {}, true));
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_FALSE(fs::exists(src / "inside"));
}

// A folder's permissions can only be applied after its content is written, because the sealed one
// has no write bit. The second pass has to get into a target that the first pass already sealed.
TEST_F(FileHelperTest, CopiedFoldersTakeTheirSourcesAttributes) {
    Put(src / "open/a.txt", "a");
    Put(src / "sealed/b.txt", "b");
    // open is 0750 and sealed is 0540. Neither is likely to come from the process's default mask,
    // so a match shows that the bits were copied.
    const auto open = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec;
    const auto sealed = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read;
    fs::permissions(src / "open", open, fs::perm_options::replace);
    fs::permissions(src / "sealed", sealed, fs::perm_options::replace);
    for (bool again : {false, true}) {
        SCOPED_TRACE(again ? "over the earlier copy" : "first copy");
        EXPECT_TRUE(FileHelper::CopyDirectoryAllChildren(src, dest, {}, {}, true));
        EXPECT_EQ(fs::status(dest / "open").permissions(), open);
        EXPECT_EQ(fs::status(dest / "sealed").permissions(), sealed);
        EXPECT_EQ(Get(dest / "sealed/b.txt"), "b");
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Removing an entry needs write permission on the folder that holds it.
    for (const fs::path& folder : {src / "sealed", dest / "sealed"}) // for the clean-up
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
}

// Packing makes one bundle for each folder and names it in lower case, so Fx becomes fx.bundle.
// The load finishes during the next frame and gives an instance of the bundle's single prefab.
TEST_F(FileHelperTest, ALocalBundleGivesItsWindowAsAnObject) {
    Put(src / "Assets/Res/Fx/Star.prefab", R"({"name": "Star", "children": [{"name": "Ray"}]})");
    Put(src / "Assets/Res/Two/A.prefab", R"({"name": "A"})");
    Put(src / "Assets/Res/Two/B.prefab", R"({"name": "B"})");
    ASSERT_TRUE(engine::PackAssets(src, dest));
    // Starts a load, checks that it is still pending, and runs one frame to finish it. Result is
    // read only from a completed task.
    auto load = [&](const std::string& folder, const std::string& name) {
        auto task = FileHelper::LoadAssetbundleFromLocal(folder, name);
        EXPECT_FALSE(task.IsCompleted()) << "loads over a frame";
        rt().RunFrame();
        EXPECT_TRUE(task.IsCompleted());
        return task.IsCompleted() ? task.Result() : nullptr;
    };
    // The folder may be given as a file URL or, as further down, as a plain path.
    engine::GameObject* star = load("file://" + dest.string(), "fx.bundle");
    ASSERT_NE(star, nullptr);
    // The suffix shows that the caller gets an instantiated copy, with the prefab's children below
    // it.
    EXPECT_EQ(star->name(), "Star(Clone)");
    EXPECT_NE(star->FindChild("Ray"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // With two prefabs in the bundle there is no single window to choose, so the answer is null
    // and an error gives the count.
    EXPECT_EQ(load(dest.string(), "two.bundle"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "2 window files"));
    EXPECT_EQ(load(dest.string(), "missing.bundle"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot read"));
}

TEST_F(FileHelperTest, CopyTreeDoesNotFollowLinkedFolders) {
    Put(src / "a.txt", "a");
    // The link points back at its own parent, so following it would descend without end. It is
    // left out of the copy and doesn't count as a failure.
    fs::create_directory_symlink(src, src / "loop");
    EXPECT_TRUE(FileHelper::CopyDirectoryAllChildren(src, dest, {}, {}, true));
    EXPECT_EQ(Tree(dest), (std::map<std::string, std::string>{{"a.txt", "a"}}));
}

TEST_F(FileHelperTest, CopyFile) {
    Put(src / "a.txt", "a");
    EXPECT_FALSE(FileHelper::CopyFile(src / "none.txt", dest / "x.txt", true));
    // Missing target folders are created on the way.
    EXPECT_TRUE(FileHelper::CopyFile(src / "a.txt", dest / "new/folder/a.txt", false));
    EXPECT_EQ(Get(dest / "new/folder/a.txt"), "a");
    Put(dest / "b.txt", "old");
    // Without the cover flag an existing target is a failure here, whereas the tree copy keeps the
    // file and still answers true.
    EXPECT_FALSE(FileHelper::CopyFile(src / "a.txt", dest / "b.txt", false));
    EXPECT_EQ(Get(dest / "b.txt"), "old");
    // Two copies have been refused by now, but only one of them is logged.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(FileHelper::CopyFile(src / "a.txt", dest / "b.txt", true));
    EXPECT_EQ(Get(dest / "b.txt"), "a");
}

// Each write truncates first, so the tail of a longer earlier text can't survive.
TEST_F(FileHelperTest, WritesReplaceTheWholeFile) {
    fs::path file = dir() / "new/folder/out.txt";
    EXPECT_TRUE(FileHelper::WriteTextToFile(file, "a much longer first text"));
    EXPECT_TRUE(FileHelper::WriteTextToFile(file, "short"));
    EXPECT_EQ(Get(file), "short");
    EXPECT_TRUE(FileHelper::WriteTextToFile(file, ""));
    EXPECT_EQ(Get(file), "");

    const std::vector<uint8_t> bytes{'a', 'b', 'c', 'd'};
    // The last argument is how many bytes to write from the front: 2 of "abcd" gives "ab".
    EXPECT_TRUE(FileHelper::WriteBytesToFile(file, bytes, 2));
    EXPECT_EQ(Get(file), "ab");
    // A negative count is treated as zero, which empties the file and still succeeds.
    EXPECT_TRUE(FileHelper::WriteBytesToFile(file, bytes, -3));
    EXPECT_EQ(Get(file), "");
    EXPECT_TRUE(FileHelper::WriteBytesToFile(file, bytes, 4));
    // A count beyond the buffer is refused before the file is opened for writing, so the previous
    // "abcd" is intact.
    EXPECT_FALSE(FileHelper::WriteBytesToFile(file, bytes, 5)) << "never reads past the bytes";
    EXPECT_EQ(Get(file), "abcd");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    // Unlike the two writers above, this one doesn't create folders. The next call succeeds
    // because "new" is left from the first write.
    EXPECT_FALSE(FileHelper::CreateAssetbundleFile(dir() / "no/folder/b.bundle", bytes, 4));
    EXPECT_FALSE(fs::exists(dir() / "no"));
    EXPECT_TRUE(FileHelper::CreateAssetbundleFile(dir() / "new/b.bundle", bytes, 3));
    EXPECT_EQ(Get(dir() / "new/b.bundle"), "abc");

    Put(dir() / "plain", "a file");
    // A plain file stands where a folder is needed, so the path can't be created.
    EXPECT_FALSE(FileHelper::WriteTextToFile(dir() / "plain/under/a/file.txt", "x"));
}

TEST_F(FileHelperTest, SizesRoundEachFileDownToKilobytes) {
    Put(src / "a", std::string(1023, 'x'));
    Put(src / "b", std::string(1024, 'x'));
    Put(src / "c", std::string(2047, 'x'));
    Put(src / "sub/d", std::string(3000, 'x'));
    // Rounding is done for each file before the sum: 1023 gives 0, 1024 and 2047 give 1 each, and
    // 3000 gives 2, together 4. Rounding the total of 7094 bytes would give 6.
    EXPECT_EQ(FileHelper::GetAllFileSize(src), 0 + 1 + 1 + 2);
    EXPECT_EQ(FileHelper::GetAllFileSize(dir() / "missing"), 0);
    // A single file is measured in bytes, not kilobytes. Zero also stands for a missing path or a
    // folder, so it doesn't prove that an empty file exists.
    EXPECT_EQ(FileHelper::GetFileSize(src / "c"), 2047);
    EXPECT_EQ(FileHelper::GetFileSize(src / "missing"), 0);
    EXPECT_EQ(FileHelper::GetFileSize(src / "sub"), 0);
}

TEST_F(FileHelperTest, DeleteFilesJoinsWithTheFolderSeparatorAndStaysInside) {
    fs::path folder = dir() / "box";
    Put(folder / "a.txt", "a");
    // On a system where a backslash is an ordinary name character, joining folder and name with
    // one would hit this sibling instead of the file inside the folder.
    Put(dir() / "box\\a.txt", "a sibling whose name holds a backslash");
    Put(dir() / "outside.txt", "outside");

    EXPECT_FALSE(FileHelper::DeleteFiles(dir() / "nothing", "a.txt"));
    EXPECT_FALSE(FileHelper::DeleteFiles(folder, "b.txt"));
    EXPECT_TRUE(FileHelper::DeleteFiles(folder, "a.txt"));
    EXPECT_FALSE(fs::exists(folder / "a.txt"));
    EXPECT_TRUE(fs::exists(dir() / "box\\a.txt"));
    // Both ways out of the folder are tried: a parent step, and an absolute name, which would
    // replace the folder when two paths are joined.
    EXPECT_FALSE(FileHelper::DeleteFiles(folder, "../outside.txt"));
    EXPECT_FALSE(FileHelper::DeleteFiles(folder, (dir() / "outside.txt").string()));
    EXPECT_TRUE(fs::exists(dir() / "outside.txt"));

    Put(folder / "c.txt", "c");
    fs::create_directories(folder / "sub");
    // DeleteFile gets its folder as text. Appending an empty path leaves a trailing separator on
    // it.
    EXPECT_TRUE(FileHelper::DeleteFile((folder / "").string(), "c.txt"));
    EXPECT_FALSE(fs::exists(folder / "c.txt"));
    // A file that is already gone counts as success here, while DeleteFiles answers false for it.
    EXPECT_TRUE(FileHelper::DeleteFile((folder / "").string(), "c.txt")) << "nothing left to delete";
    EXPECT_FALSE(FileHelper::DeleteFile((folder / "").string(), "sub")) << "a folder is not a file";
    EXPECT_FALSE(FileHelper::DeleteFile((folder / "").string(), "../outside.txt"));
    EXPECT_TRUE(fs::exists(dir() / "outside.txt"));
}

// An entry is kept when its attributes and the filter have a bit in common, so None keeps nothing.
// Only direct children are judged; a folder that isn't kept goes with all its content.
TEST_F(FileHelperTest, DeleteAllChildKeepsWhatSharesAFlagWithTheFilter) {
    // Each case deletes from the tree, so it is built again from scratch. The link leads to a
    // folder outside src, whose file must survive each round.
    auto build = [&] {
        fs::remove_all(src);
        Put(src / "plain.txt", "p");
        Put(src / ".hidden", "h");
        Put(src / "sub/inner.txt", "i");
        Put(src / ".cache/inner.txt", "i");
        Put(dir() / "elsewhere/keep.txt", "k");
        fs::create_directory_symlink(dir() / "elsewhere", src / "link");
    };
    struct Case {
        FileAttributes filter;
        std::set<std::string> left;
    };
    // Normal marks an entry with no other flag. The link is one of these and not a Directory, so
    // the Directory filter removes it. A dotted folder is both Hidden and Directory and stays
    // under either filter.
    const Case cases[] = {
        {FileAttributes::None, {}},
        {FileAttributes::Hidden, {".hidden", ".cache"}},
        {FileAttributes::Directory, {"sub", ".cache"}},
        {FileAttributes::Normal, {"plain.txt", "link"}},
    };
    for (const auto& c : cases) {
        build();
        EXPECT_TRUE(FileHelper::DeleteAllChild(src, c.filter));
        std::set<std::string> left;
        for (const auto& e : fs::directory_iterator(src))
            left.insert(e.path().filename().string());
        EXPECT_EQ(left, c.left) << static_cast<unsigned>(c.filter);
        EXPECT_EQ(Get(dir() / "elsewhere/keep.txt"), "k") << "a link is removed, never followed";
    }
    // A missing folder has nothing to delete, which counts as success.
    EXPECT_TRUE(FileHelper::DeleteAllChild(dir() / "missing", FileAttributes::None));
}

TEST_F(FileHelperTest, CopyStreamingAssetsToFile) {
    Put(src / "table.json", "{\"a\":1}");
    auto copied =
        FileHelper::CopyStreamingAssetsToFile("file://" + (src / "table.json").string(), dest / "t.json");
    // This copy is complete on return, with no frame run, unlike the bundle load.
    ASSERT_TRUE(copied.IsCompleted());
    EXPECT_TRUE(copied.Result());
    EXPECT_EQ(Get(dest / "t.json"), "{\"a\":1}");

    std::string missing = (src / "none.json").string();
    auto failed = FileHelper::CopyStreamingAssetsToFile(missing, dest / "n.json");
    EXPECT_FALSE(failed.Result());
    // The failure is a warning and not an error, and it names the source as the caller gave it.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "CopyStreamingAssetsToFile:" + missing + ",Error:"));
    EXPECT_FALSE(fs::exists(dest / "n.json"));
}

TEST(FileHelperNames, IgnoreListsAndPathTexts) {
    struct IgnoreCase {
        std::string_view name;
        std::vector<std::string> list;
        bool ignored;
    };
    // The extension runs from the last dot of the last path part, dot included, and is compared by
    // exact case. A trailing dot alone makes no extension, so "a." doesn't match ".".
    const IgnoreCase files[] = {
        {"a.meta", {".meta"}, true},
        {"dir/a.meta", {".txt", ".meta"}, true},
        {"a.meta.txt", {".meta"}, false},
        {".meta", {".meta"}, true}, // the whole name is the extension
        {"a.", {"."}, false},
        {"dir.meta/file", {".meta"}, false},
        {"a.META", {".meta"}, false},
        {"a.meta", {}, false},
    };
    for (const auto& c : files)
        EXPECT_EQ(FileHelper::IsIgnoreFile(c.name, c.list), c.ignored) << c.name;
    // Only the last folder name is compared, after either kind of slash and with a trailing slash
    // dropped. In "skip/a" the match is higher up and doesn't count.
    const IgnoreCase folders[] = {
        {"a/skip", {"skip"}, true},  {"a/skip/", {"skip"}, true}, {"a\\skip", {"skip"}, true},
        {"skip/a", {"skip"}, false}, {"skip", {}, false},
    };
    for (const auto& c : folders)
        EXPECT_EQ(FileHelper::IsIgnoreFolder(c.name, c.list), c.ignored) << c.name;

    struct RelativeCase {
        std::string_view root, path, relative;
    };
    // Backslashes become slashes first, then everything up to the last occurrence of the root and
    // the slash after it is cut. If the root doesn't occur, the whole converted path comes back.
    const RelativeCase relatives[] = {
        {"C:/game", "C:\\game\\Res\\a.png", "Res/a.png"},
        {"C:/game", "D:/other/a.png", "D:/other/a.png"},
        {"game", "/game/x/game/y.png", "y.png"}, // after the last occurrence
        {"", "a\\b", "a/b"},
    };
    for (const auto& c : relatives)
        EXPECT_EQ(FileHelper::AbsoluteToRelativePath(c.root, c.path), c.relative) << c.path;

    struct StemCase {
        std::string_view path, stem;
    };
    // The cut is at the last dot anywhere in the text, even inside a folder name: "dir.old/file"
    // gives "dir". A caller with dotted folders and files without an extension loses the file
    // name.
    const StemCase stems[] = {{"dir/file.txt", "dir/file"}, {"dir/file", "dir/file"}, {"dir.old/file", "dir"},
                              {"a.tar.gz", "a.tar"},        {".hidden", ""},          {"", ""}};
    for (const auto& c : stems)
        EXPECT_EQ(FileHelper::GetPathWithoutExtension(c.path), c.stem) << c.path;
}

// ---- JSON files ----

struct Save {
    std::string name;
    int level = 0;
    std::vector<int> stars;
};
// A template, so that the record converts to the ordered document as well as the plain one.
template <class Json>
void to_json(Json& j, const Save& s) {
    // In an ordered document the members are written in the order listed here, which the
    // round-trip test compares as exact text.
    j = Json{{"name", s.name}, {"level", s.level}, {"stars", s.stars}};
}
template <class Json>
void from_json(const Json& j, Save& s) {
    // at throws on a missing key and get_to on a wrong type, and the reader turns either into a
    // false answer.
    j.at("name").get_to(s.name);
    j.at("level").get_to(s.level);
    j.at("stars").get_to(s.stars);
}

// Records written with the library's macros convert only to the plain document.
struct Plain {
    // Declared in reverse alphabetical order, so that sorted output can be told from declaration
    // order.
    int zebra = 0;
    int apple = 0;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(Plain, zebra, apple)
};

class JsonFileTest : public testsupport::RuntimeTest {
protected:
    engine::LogCapture log;
};

TEST_F(JsonFileTest, RoundTripKeepsMemberOrder) {
    const Save save{"成语", 12, {3, 2}};
    fs::path file = dir() / "new/folder/save.json";
    ASSERT_TRUE(game::JsonFileWriter::WriteToFile(save, file));
    // The file is compact, in member order, with non-ASCII text written raw instead of escaped.
    EXPECT_EQ(Get(file), R"({"name":"成语","level":12,"stars":[3,2]})");
    Save back;
    ASSERT_TRUE(game::JsonFileReader::ReadFromFile(back, file));
    EXPECT_EQ(back.name, save.name);
    EXPECT_EQ(back.level, 12);
    EXPECT_EQ(back.stars, save.stars);

    std::optional<std::string> text;
    ASSERT_TRUE(game::JsonFileWriter::WriteToString(Plain{1, 2}, text));
    // The plain document sorts its keys, so apple comes first although zebra is declared first.
    EXPECT_EQ(*text, R"({"apple":2,"zebra":1})");
    Plain plain;
    EXPECT_TRUE(game::JsonFileReader::ReadFromString(plain, *text));
    EXPECT_EQ(plain.zebra, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(JsonFileTest, FailuresAnswerFalseWithTheReasonLogged) {
    // Filled beforehand to show that a failed write clears the output and leaves no old text
    // behind.
    std::optional<std::string> text = "stale";
    // The byte ff is not valid UTF-8, so the library refuses to write it out.
    EXPECT_FALSE(game::JsonFileWriter::WriteToString(Save{"\xff", 1, {}}, text));
    EXPECT_FALSE(text);
    Put(dir() / "plain", "a file where a folder should be");
    EXPECT_FALSE(game::JsonFileWriter::WriteToFile(Save{"a", 1, {}}, dir() / "plain/save.json"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);

    log.Clear();
    // These values must survive every failed read below.
    Save data{"kept", 7, {1}};
    struct Case {
        std::string_view text;
        bool logged;
    };
    // Empty text fails silently. Broken syntax, a wrong type, missing members and a wrong root
    // type each log one error.
    const Case cases[] = {
        {"", false},  {"{", true}, {R"({"name":1,"level":2,"stars":[]})", true}, {R"({"name":"a"})", true},
        {"[]", true},
    };
    for (const auto& c : cases) {
        log.Clear();
        EXPECT_FALSE(game::JsonFileReader::ReadFromString(data, c.text)) << c.text;
        EXPECT_EQ(log.Count(LogLevel::Error), c.logged ? 1 : 0) << c.text;
    }
    // The row with only a name fails at level, after name has been converted. The old name is
    // still here, so the reader has to fill a separate record and hand it over only on success.
    EXPECT_EQ(data.name, "kept");
    EXPECT_EQ(data.level, 7);

    log.Clear();
    // A missing file or an empty path is a quiet false, so a caller can treat it as nothing saved
    // yet. A path that exists but can't be read as a file, such as a folder, is logged.
    EXPECT_FALSE(game::JsonFileReader::ReadFromFile(data, dir() / "missing.json"));
    EXPECT_FALSE(game::JsonFileReader::ReadFromFile(data, ""));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_FALSE(game::JsonFileReader::ReadFromFile(data, dir()));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

} // namespace
