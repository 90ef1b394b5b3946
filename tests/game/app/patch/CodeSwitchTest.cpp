// The loader's switch: it names only a folder that holds a game library and declares a version,
// and the empty path returns to the installed game.

#include "tests/support/TempDir.h"

#include "game/app/patch/GameBootstrap.h"
#include "launcher/Bootstrap.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

TEST(CodeSwitch, NamesOnlyAFolderWithALibraryAndADeclaredVersion) {
    testsupport::TempDir dir;
    const fs::path data = dir.path() / "data", patch = data / "Version";
    fs::create_directories(patch);
    struct Case {
        const char* what;
        bool library;
        const char* manifest; // null: none
        const char* error;    // a fragment; "" for success
    } cases[] = {
        {"no library", false, R"({"version": "1.9.2"})", "no game library"},
        {"no manifest", true, nullptr, "no readable"},
        {"a manifest without a version", true, R"({"ver": "1.9.2"})", "declares no version"},
        {"a manifest that is not JSON", true, "1.9.2", "declares no version"},
        {"a patch that checks out", true, R"({"version": "1.9.2"})", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(patch / GAME_LIBRARY_FILE);
        fs::remove(patch / GAME_PATCH_MANIFEST);
        if (c.library) std::ofstream(patch / GAME_LIBRARY_FILE) << "code";
        if (c.manifest) std::ofstream(patch / GAME_PATCH_MANIFEST) << c.manifest;
        const std::string error = bootstrap::UseDataDir(data, patch.string());
        if (*c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            EXPECT_FALSE(bootstrap::SwitchedDir(data)) << "a refused switch writes nothing";
        } else {
            EXPECT_EQ(error, "");
            EXPECT_EQ(bootstrap::SwitchedDir(data), fs::canonical(patch));
        }
    }
    EXPECT_NE(bootstrap::UseDataDir(data, (data / "nowhere").string()), "");
    EXPECT_EQ(bootstrap::SwitchedDir(data), fs::canonical(patch)) << "a refused switch keeps the one before";
    EXPECT_EQ(bootstrap::UseDataDir(data, ""), "");
    EXPECT_FALSE(bootstrap::SwitchedDir(data));
}

TEST(CodeSwitch, DataFolderAsTheGamePicksIt) {
    const char* argv[] = {"game", "--data-dir", "/first", "--headless", "--data-dir", "/second"};
    EXPECT_EQ(bootstrap::DataDir(6, const_cast<char**>(argv)), fs::path("/second"));
}

} // namespace
