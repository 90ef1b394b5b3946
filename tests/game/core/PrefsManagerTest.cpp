#include "game/core/PrefsManager.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "tests/support/RuntimeFixture.h"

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
    EXPECT_EQ(FileText(), R"({"StringData":[],"IntData":[],"FloatData":[],"BoolData":[]})");
}

TEST_F(PrefsManagerTest, OneKeyPerTypeAndDeleteKeyRemovesAll) {
    PrefsManager::SetInt("k", 5);
    PrefsManager::SetString("k", "five");
    EXPECT_EQ(PrefsManager::GetInt("k", 0), 5);
    EXPECT_EQ(PrefsManager::GetString("k", ""), "five");
    EXPECT_EQ(FileText(), R"({"StringData":[{"Key":"k","Value":"five"}],"IntData":[{"Key":"k","Value":5}],)"
                          R"("FloatData":[],"BoolData":[]})");
    PrefsManager::DeleteKey("k");
    EXPECT_FALSE(PrefsManager::HasKey("k"));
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
    EXPECT_EQ(PrefsManager::GetFloatArray("f"), (std::vector<float>{0.1f, 2.5f}));
    EXPECT_EQ(PrefsManager::GetBoolArray("b"), (std::vector<bool>{true, false}));
    EXPECT_TRUE(PrefsManager::GetIntArray("absent").empty());
}

TEST_F(PrefsManagerTest, DamagedFileIsReplacedButKeptAside) {
    std::filesystem::create_directories(file().parent_path());
    std::ofstream(file()) << "not a model";
    engine::LogCapture capture;
    PrefsManager::Initialize(false, std::nullopt);
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, "SAVE FILE IN WRONG FORMAT, CREATING NEW SAVE FILE : "));
    EXPECT_EQ(FileText(), R"({"StringData":[],"IntData":[],"FloatData":[],"BoolData":[]})");
    int kept = 0;
    for (auto& e : std::filesystem::directory_iterator(file().parent_path()))
        if (e.path().filename().string().starts_with("prefsData.txt.damaged-"))
            kept += engine::ReadFile(e.path()) == std::optional<std::string>("not a model");
    EXPECT_EQ(kept, 1);
}

TEST_F(PrefsManagerTest, ScrambledFileRoundTrips) {
    PrefsManager::Initialize(true, std::string("key"));
    PrefsManager::SetString("secret", "值");
    EXPECT_EQ(FileText().find("secret"), std::string::npos);
    // The stored text is scrambled; overwriting takes plain text and drops the memory copy.
    PrefsManager::OverwriteLocalSaveFile(PrefsManager::Scramble(PrefsManager::GetSaveFileAsJson(), "key"));
    EXPECT_EQ(PrefsManager::GetString("secret", ""), "值");
    EXPECT_EQ(PrefsManager::Scramble(PrefsManager::Scramble("abc", "k"), "k"), "abc");
}

} // namespace
