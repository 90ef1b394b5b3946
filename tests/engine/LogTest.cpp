#include "engine/Log.h"
#include "tests/support/RuntimeFixture.h"

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

class LogTest : public testsupport::RuntimeTest {};

// The game log is appended to across runs: it rolls over instead of growing without end.
TEST_F(LogTest, TheLogFileRollsOverAtItsBound) {
    namespace fs = std::filesystem;
    const fs::path file = rt().dataDir() / "game.log";
    fs::create_directories(file.parent_path());
    std::ofstream(file) << std::string(3000, 'x') << "\n";
    auto& logger = Logger::Get();
    logger.SetConsoleLevel(LogLevel::Error);
    logger.SetFile(file.string(), 2048);
    EXPECT_EQ(fs::file_size(file.string() + ".1"), 3001u) << "an earlier run's large log moves aside";
    for (int i = 0; i < 100; ++i)
        LogInfo("line " + std::to_string(i) + " " + std::string(40, 'l'));
    logger.SetFile("");
    logger.SetConsoleLevel(LogLevel::Warning);
    EXPECT_LT(fs::file_size(file), 2048u);
    EXPECT_LE(fs::file_size(file.string() + ".1"), 2048u + 64);
    EXPECT_FALSE(fs::exists(file.string() + ".2"));

    // An outside text is logged by its head and its length, cut between characters.
    EXPECT_EQ(LogExcerpt("short"), "short");
    const std::string record = std::string(9, 'a') + "成语填字";
    EXPECT_EQ(LogExcerpt(record, 10), std::string(9, 'a') + "... (21 bytes)");
    EXPECT_EQ(LogExcerpt(record, 12), std::string(9, 'a') + "成... (21 bytes)");
}

} // namespace
