/*
 * Checks the preferences store, which keeps typed key and value lists in memory and in one JSON
 * file in the runtime's data folder. The file is read at Initialize or, without that call, at the
 * first use. Setters then write it at once, unless Initialize turned automatic saving off and left
 * that to ManualySave. A file that cannot be taken as a model is moved aside under a new name
 * before an empty one replaces it. If the move fails, the store goes on in memory and leaves the
 * file alone.
 */
#include "game/core/PrefsManager.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <fstream>

using namespace game;

namespace {

class PrefsManagerTest : public testsupport::RuntimeTest {
protected:
    std::filesystem::path file() { return rt().dataDir() / "prefsData.txt"; }
    std::string FileText() { return engine::ReadFile(file()).value_or("<missing>"); }
};

TEST_F(PrefsManagerTest, FirstRunCreatesTheEmptyModel) {
    EXPECT_FALSE(PrefsManager::DoesSaveFileExist());
    PrefsManager::Initialize(false, std::nullopt);
    // Even with automatic saving off, Initialize writes the empty model when there is no file yet.
    EXPECT_EQ(FileText(), R"({"StringData":[],"IntData":[],"FloatData":[],"BoolData":[]})");
}

TEST_F(PrefsManagerTest, OneKeyPerTypeAndDeleteKeyRemovesAll) {
    // There is no Initialize call here, so the defaults apply: automatic saving is on and the text
    // is not scrambled.
    PrefsManager::SetInt("k", 5);
    PrefsManager::SetString("k", "five");
    EXPECT_EQ(PrefsManager::GetInt("k", 0), 5);
    EXPECT_EQ(PrefsManager::GetString("k", ""), "five");
    EXPECT_EQ(FileText(), R"({"StringData":[{"Key":"k","Value":"five"}],"IntData":[{"Key":"k","Value":5}],)"
                          R"("FloatData":[],"BoolData":[]})");
    PrefsManager::DeleteKey("k");
    EXPECT_FALSE(PrefsManager::HasKey("k"));
    // The default is handed back as given, so a missing text can be told from an empty one.
    EXPECT_EQ(PrefsManager::GetString("k", std::nullopt), std::nullopt);
}

TEST_F(PrefsManagerTest, WithoutAutoSaveTheFileWaitsForManualSave) {
    PrefsManager::Initialize(false, std::nullopt);
    std::string before = FileText();
    PrefsManager::SetFloat("f", 0.1f);
    PrefsManager::SetBool("b", true);
    EXPECT_FLOAT_EQ(PrefsManager::GetFloat("f", 0), 0.1f);
    EXPECT_EQ(FileText(), before);
    PrefsManager::ManualySave();
    EXPECT_NE(FileText().find(R"({"Key":"b","Value":true})"), std::string::npos);
}

TEST_F(PrefsManagerTest, ArraysAreCommaJoinedTexts) {
    PrefsManager::SetStringArray("s", {"a", "b"});
    PrefsManager::SetFloatArray("f", {0.1f, 2.5f});
    PrefsManager::SetBoolArray("b", {true, false});
    EXPECT_EQ(PrefsManager::GetStringArray("s"), (std::vector<std::string>{"a", "b"}));
    // Compares floats exactly, so the text form must keep enough digits for 0.1f to come back as
    // the same value.
    EXPECT_EQ(PrefsManager::GetFloatArray("f"), (std::vector<float>{0.1f, 2.5f}));
    EXPECT_EQ(PrefsManager::GetBoolArray("b"), (std::vector<bool>{true, false}));
    EXPECT_TRUE(PrefsManager::GetIntArray("absent").empty());
}

TEST_F(PrefsManagerTest, DamagedFileIsReplacedButKeptAside) {
    std::filesystem::create_directories(file().parent_path());
    // Must be in place before Initialize, which is when the file is read.
    std::ofstream(file()) << "not a model";
    engine::LogCapture capture;
    PrefsManager::Initialize(false, std::nullopt);
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, "SAVE FILE IN WRONG FORMAT, CREATING NEW SAVE FILE : "));
    EXPECT_EQ(FileText(), R"({"StringData":[],"IntData":[],"FloatData":[],"BoolData":[]})");
    // Counts set-aside files whose content is the old text, as the comparison adds 1 or 0. The
    // result must be exactly 1: the old content is neither lost nor copied twice.
    int kept = 0;
    for (auto& e : std::filesystem::directory_iterator(file().parent_path()))
        if (e.path().filename().string().starts_with("prefsData.txt.damaged-"))
            kept += engine::ReadFile(e.path()) == std::optional<std::string>("not a model");
    EXPECT_EQ(kept, 1);
}

TEST_F(PrefsManagerTest, ScrambledFileRoundTrips) {
    PrefsManager::Initialize(true, std::string("key"));
    PrefsManager::SetString("secret", "值");
    // Keys are hidden along with the values, since the whole file text is scrambled.
    EXPECT_EQ(FileText().find("secret"), std::string::npos);
    // The stored text is scrambled; overwriting takes plain text and drops the memory copy.
    PrefsManager::OverwriteLocalSaveFile(PrefsManager::Scramble(PrefsManager::GetSaveFileAsJson(), "key"));
    // The value comes from the file again. Scramble undoes itself when given the same key, so
    // scrambling the stored text gave the plain JSON that was written back.
    EXPECT_EQ(PrefsManager::GetString("secret", ""), "值");
    EXPECT_EQ(PrefsManager::Scramble(PrefsManager::Scramble("abc", "k"), "k"), "abc");
}

} // namespace

namespace {

TEST(PrefsManagerFileTest, UnreadableDeepOrOutOfRangeFilesAreSetAsideBeforeANewOne) {
    // The deep case nests 100,000 arrays, which would exhaust the stack of a parser that recurses
    // without a limit. 4294967296 is 2^32, too big for an int, and 1e300 is too big for a float.
    struct Case {
        const char* name;
        std::string text; // empty: a folder in the file's place, which exists and cannot be read
    } cases[] = {
        {"unreadable", ""},
        {"deep", R"({"StringData":)" + std::string(100000, '[') + std::string(100000, ']') + "}"},
        {"int out of range", R"({"IntData":[{"Key":"k","Value":4294967296}]})"},
        {"float out of range", R"({"FloatData":[{"Key":"k","Value":1e300}]})"},
        {"bool of the wrong type", R"({"BoolData":[{"Key":"k","Value":1}]})"},
        {"entry without a key", R"({"IntData":[{"Value":1}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir temp;
        engine::RuntimeOptions options;
        options.dataDir = temp.path() / "data";
        options.cacheDir = temp.path() / "cache";
        // Nothing here creates the data folder, so the runtime has to exist before the file is put
        // into it. A new folder and runtime for each case keep one case's set-aside file out of
        // the next one's count.
        engine::Runtime runtime(options);
        auto file = options.dataDir / PrefsManager::SaveFileName;
        if (c.text.empty())
            std::filesystem::create_directory(file);
        else
            std::ofstream(file) << c.text;
        engine::LogCapture capture;
        // The first use triggers the load. In the int case the key is "k" too, and 2^32 cut to 32
        // bits would read as 0, so getting -1 shows that the entry was refused and not shortened.
        EXPECT_EQ(PrefsManager::GetInt("k", -1), -1);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "kept aside as"));
        EXPECT_EQ(engine::ReadFile(file),
                  std::optional<std::string>(R"({"StringData":[],"IntData":[],"FloatData":[],"BoolData":[]})"));
        // The unreadable case must leave a folder under the new name, the others a file with the
        // same text.
        int kept = 0;
        for (auto& e : std::filesystem::directory_iterator(options.dataDir))
            if (e.path().filename().string().starts_with("prefsData.txt.damaged-"))
                kept += c.text.empty() ? std::filesystem::is_directory(e.path())
                                       : engine::ReadFile(e.path()) == std::optional<std::string>(c.text);
        EXPECT_EQ(kept, 1);
    }
}

TEST_F(PrefsManagerTest, AMemberOfAnUnknownNameIsKeptThroughSaves) {
    std::filesystem::create_directories(file().parent_path());
    // FloatData is absent here, yet the file is accepted and the list is written as empty. The
    // unknown member triggers a warning and goes after the four known lists on saving, so data
    // under a misspelt name is not lost.
    std::ofstream(file()) << R"({"StringData":[],"IntDta":[{"Key":"coins","Value":7}],"BoolData":[]})";
    engine::LogCapture capture;
    PrefsManager::SetInt("k", 1);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "IntDta"));
    EXPECT_EQ(FileText(), R"({"StringData":[],"IntData":[{"Key":"k","Value":1}],"FloatData":[],"BoolData":[],)"
                          R"("IntDta":[{"Key":"coins","Value":7}]})");
}

// A path so long that the set-aside name cannot be made, even for root.
TEST(PrefsManagerAsideTest, AFileThatCannotBeSetAsideIsNeverWrittenOver) {
    testsupport::TempDir temp;
    std::filesystem::path dataDir = temp.path();
    // The length of the name plus one for the separator: 13 + 1 = 14.
    const size_t fileName = std::string_view(PrefsManager::SaveFileName).size() + 1;
    // Grows the folder path until the full file path is about 4085 characters. Linux allows 4095,
    // so the file itself can be made, but ".damaged-" brings it to 4094 and leaves no room for a
    // longer suffix.
    while (dataDir.string().size() + fileName < 4085) {
        size_t room = 4085 - fileName - dataDir.string().size() - 1;
        // One character is left, which the separator alone would use up, so the path stays one
        // short.
        if (room == 0) break;
        // Folder names stay at 200 characters or fewer, below the usual limit of 255 for one name.
        dataDir /= std::string(std::min<size_t>(room, 200), 'd');
    }
    engine::RuntimeOptions options;
    options.dataDir = dataDir;
    options.cacheDir = temp.path() / "cache";
    engine::Runtime runtime(options);
    auto file = dataDir / PrefsManager::SaveFileName;
    std::ofstream(file) << "not a model";
    // Makes sure the file really exists at this length, as the checks below would mean nothing
    // otherwise.
    ASSERT_EQ(engine::ReadFile(file), std::optional<std::string>("not a model"));
    engine::LogCapture capture;
    PrefsManager::SetInt("k", 1);
    EXPECT_EQ(PrefsManager::GetInt("k", 0), 1) << "the game runs on in memory";
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "cannot be set aside"));
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, "kept aside"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "not saved"));
    // A save asked for by hand must not write over the file either.
    PrefsManager::ManualySave();
    EXPECT_EQ(engine::ReadFile(file), std::optional<std::string>("not a model"));
}

} // namespace
