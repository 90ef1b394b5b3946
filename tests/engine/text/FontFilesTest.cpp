// Font families are found once and remembered in the cache folder, so that later starts skip
// fontconfig; a remembered file that changed, or a damaged list, sends the look-up back to it.

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/text/FontLibrary.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace engine;

namespace {

class FontFilesTest : public testsupport::RuntimeTest {
protected:
    std::filesystem::path list() { return rt().cacheDir() / "fonts.json"; }
    // The default family's file, as a fresh library finds it.
    std::string FoundPath(bool* usedFontconfig = nullptr) {
        FontLibrary lib;
        std::string path = lib.FacePath(lib.FaceOf(nullptr));
        if (usedFontconfig) *usedFontconfig = lib.fontconfigLoaded();
        return path;
    }
};

TEST_F(FontFilesTest, ALaterStartFindsTheFamilyWithoutFontconfig) {
    bool fontconfig = false;
    const std::string first = FoundPath(&fontconfig);
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(fontconfig);
    ASSERT_TRUE(std::filesystem::exists(list()));

    EXPECT_EQ(FoundPath(&fontconfig), first);
    EXPECT_FALSE(fontconfig);
}

TEST_F(FontFilesTest, AChangedFileOrADamagedListIsLookedUpAgain) {
    const std::string real = FoundPath();
    ASSERT_FALSE(real.empty());
    const auto stale = ReadFile(list());
    ASSERT_TRUE(stale);
    const std::string family = std::string(Font::kDefaultFamily);
    const std::pair<const char*, std::string> cases[] = {
        {"file gone",
         R"({"families":{")" + family + R"(":{"file":"/no/such.ttf","index":0,"size":1,"mtime":1}}})"},
        {"file changed since",
         R"({"families":{")" + family + R"(":{"file":")" + real + R"(","index":0,"size":1,"mtime":1}}})"},
        {"numbers out of range",
         R"({"families":{")" + family + R"(":{"file":"/no/such.ttf","index":-1,"size":1e300,"mtime":"x"}}})"},
        {"not JSON", "{\"families\":"},
        {"nested without end", std::string(100000, '[')},
    };
    for (const auto& [what, text] : cases) {
        ASSERT_TRUE(WriteFileAtomic(list(), text));
        LogCapture log;
        bool fontconfig = false;
        EXPECT_EQ(FoundPath(&fontconfig), real) << what;
        EXPECT_TRUE(fontconfig) << what;
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << what;
        // Written again with what fontconfig found: the next start needs it no more.
        EXPECT_EQ(ReadFile(list()), stale) << what;
    }
}

TEST_F(FontFilesTest, ARememberedFileThatDoesNotOpenIsForgottenAndLookedUpAgain) {
    const std::string real = FoundPath();
    ASSERT_FALSE(real.empty());
    // Still the size and time remembered, but no font (a file replaced in place, say).
    const auto junk = rt().cacheDir() / "junk.ttf";
    ASSERT_TRUE(WriteFileAtomic(junk, std::string(1024, 'x')));
    const auto size = std::filesystem::file_size(junk);
    const auto mtime = std::filesystem::last_write_time(junk).time_since_epoch().count();
    ASSERT_TRUE(WriteFileAtomic(list(), R"({"families":{")" + std::string(Font::kDefaultFamily) + R"(":{"file":")" +
                                            junk.string() + R"(","index":0,"size":)" + std::to_string(size) +
                                            R"(,"mtime":)" + std::to_string(mtime) + "}}}"));
    FontLibrary lib;
    const int face = lib.FaceOf(nullptr);
    ASSERT_EQ(lib.FacePath(face), junk.string()) << "the remembered file is taken on trust at first";
    EXPECT_TRUE(lib.Glyph(face, 24, false, U'字').hasInk()) << "the text is drawn all the same";
    EXPECT_EQ(lib.FacePath(face), real);
    const auto listed = ReadFile(list());
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->find("junk.ttf"), std::string::npos) << "forgotten for the next start";
    bool fontconfig = true;
    EXPECT_EQ(FoundPath(&fontconfig), real);
    EXPECT_FALSE(fontconfig);
}

} // namespace
