#include "engine/PlayerPrefs.h"
#include "engine/Log.h"
#include "tests/support/RuntimeFixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

using namespace engine;

namespace {

class PlayerPrefsTest : public testsupport::RuntimeTest {};

TEST_F(PlayerPrefsTest, ValuesSurviveSaveAndReload) {
    PlayerPrefs::SetString("player_data", "{\"名\":\"成语\"}");
    PlayerPrefs::SetInt("musicSwitch", 0);
    PlayerPrefs::SetFloat("volume", 0.25f);
    EXPECT_TRUE(PlayerPrefs::Save());

    PlayerPrefs reread(rt().prefs().file());
    EXPECT_EQ(std::get<std::string>(*reread.Find("player_data")), "{\"名\":\"成语\"}");
    EXPECT_EQ(std::get<int>(*reread.Find("musicSwitch")), 0);
    EXPECT_FLOAT_EQ(std::get<float>(*reread.Find("volume")), 0.25f);
}

TEST_F(PlayerPrefsTest, ChangesStayInMemoryUntilSave) {
    PlayerPrefs::SetInt("a", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_FALSE(std::filesystem::exists(rt().prefs().file()));
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("a", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("a", "none"), "none");
}

TEST_F(PlayerPrefsTest, OneKeyHoldsOneValueKind) {
    PlayerPrefs::SetString("k", "text");
    PlayerPrefs::SetInt("k", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("k", "fallback"), "fallback");
}

TEST_F(PlayerPrefsTest, DamagedFileIsSetAsideNeverOverwritten) {
    auto file = rt().prefs().file();
    std::filesystem::create_directories(file.parent_path());
    const std::string damaged = "{\"player_data\": \"half a sav";
    std::ofstream(file) << damaged;

    LogCapture capture;
    EXPECT_EQ(PlayerPrefs::GetString("player_data", "default"), "default");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "damaged"));
    auto aside = rt().prefs().damagedFileSetAside();
    ASSERT_TRUE(aside.has_value());
    EXPECT_EQ(ReadFile(*aside).value_or(""), damaged);

    PlayerPrefs::SetInt("fresh", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(ReadFile(*aside).value_or(""), damaged);
}

TEST_F(PlayerPrefsTest, UnreadableDeepOrOutOfRangeFilesAreSetAsideToo) {
    auto file = rt().prefs().file();
    std::filesystem::create_directories(file.parent_path());
    struct Case {
        const char* name;
        std::string text; // empty: a folder in the file's place, which exists and cannot be read
        const char* why;
    } cases[] = {
        {"unreadable", "", "cannot be read"},
        {"deep", std::string(100000, '[') + std::string(100000, ']'), "nested deeper"},
        {"int out of range", R"({"musicSwitch":4294967296})", "out of range"},
        {"float out of range", R"({"volume":1e300})", "out of range"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(file);
        if (c.text.empty())
            std::filesystem::create_directory(file);
        else
            std::ofstream(file) << c.text;
        PlayerPrefs prefs(file);
        LogCapture capture;
        EXPECT_EQ(prefs.Find("musicSwitch"), nullptr) << c.name;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.why)) << c.name;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "kept aside as")) << c.name;
        ASSERT_TRUE(prefs.damagedFileSetAside()) << c.name;
        EXPECT_TRUE(std::filesystem::exists(*prefs.damagedFileSetAside())) << c.name;
        prefs.Set("fresh", 1);
        EXPECT_TRUE(prefs.Write()) << c.name;
        if (!c.text.empty()) {
            EXPECT_EQ(ReadFile(*prefs.damagedFileSetAside()), c.text) << c.name;
        }
        std::filesystem::remove_all(*prefs.damagedFileSetAside());
    }
}

TEST_F(PlayerPrefsTest, OnlyARegularFileOfBoundedSizeIsRead) {
    namespace fs = std::filesystem;
    auto file = rt().prefs().file();
    fs::create_directories(file.parent_path());
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* why;
    } cases[] = {
        // Sparse: 200 MB that take no disk, and would take the memory if read.
        {"200 MB", [&] { std::ofstream(file) << "{}"; fs::resize_file(file, 200u << 20); }, "too large"},
        {"a pipe nobody writes to", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "not a regular file"},
        {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", file); }, "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file);
        c.make();
        PlayerPrefs prefs(file);
        LogCapture capture;
        EXPECT_EQ(prefs.Find("musicSwitch"), nullptr);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.why));
        ASSERT_TRUE(prefs.damagedFileSetAside());
        prefs.Set("fresh", 1);
        EXPECT_TRUE(prefs.Write());
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        EXPECT_LT(fs::file_size(file), 100u);
        fs::remove_all(*prefs.damagedFileSetAside());
    }
    EXPECT_FALSE(ReadFile("/dev/zero"));
    EXPECT_FALSE(ReadFile(file, 4)) << "a reader's own bound";
}

TEST_F(PlayerPrefsTest, AFileThatCannotBeSetAsideIsNeverWrittenOver) {
    // A name so long that the set-aside name cannot be made: the rename fails even for root.
    auto file = dir() / std::string(250, 'p');
    const std::string damaged = "{\"player_data\": \"half";
    std::ofstream(file) << damaged;
    PlayerPrefs prefs(file);
    LogCapture capture;
    EXPECT_EQ(prefs.Find("player_data"), nullptr);
    EXPECT_FALSE(prefs.damagedFileSetAside());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "cannot be set aside"));
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "kept aside")) << "no claim of a copy that was not made";
    EXPECT_TRUE(prefs.saveRefused());
    prefs.Set("fresh", 1);
    EXPECT_FALSE(prefs.Write());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "preferences not saved"));
    EXPECT_EQ(ReadFile(file), damaged);
}

TEST_F(PlayerPrefsTest, AtomicWriteLeavesNoTemporaryAndReportsFailure) {
    auto path = dir() / "x" / "file.txt";
    EXPECT_TRUE(WriteFileAtomic(path, "one"));
    EXPECT_TRUE(WriteFileAtomic(path, "two"));
    EXPECT_EQ(ReadFile(path).value_or(""), "two");
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
    LogCapture capture;
    EXPECT_FALSE(WriteFileAtomic("/proc/no-such-dir/file", "x"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "cannot write"));
}

} // namespace

namespace {

TEST(DataFolderTest, AFolderThatCannotBeMadeIsLoggedAndSavesFail) {
    testsupport::TempDir temp;
    std::ofstream(temp.path() / "blocked") << "a file where the folder would go";
    engine::LogCapture capture;
    engine::RuntimeOptions options;
    options.dataDir = temp.path() / "blocked" / "data";
    options.cacheDir = temp.path() / "cache";
    engine::Runtime runtime(options);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "the data folder"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "nothing will be saved"));
    engine::PlayerPrefs::SetInt("k", 1);
    EXPECT_FALSE(engine::PlayerPrefs::Save());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "cannot write"));
}

} // namespace
