// Unpacking on its own: where entries land, what is kept, and a name that only escapes once the
// folder's own links are followed.

#include "tests/game/app/patch/PatchKit.h"
#include "tests/support/TempDir.h"

#include "game/app/patch/ZipHelper.h"

#include <gtest/gtest.h>

using game::ZipHelper;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(ZipHelper, WritesEntriesUnderTheFolderWithOrWithoutItsSlash) {
    testsupport::TempDir dir;
    const std::string zip = patchtest::Zip(
        {{"top.txt", "at the root"}, {"empty/", ""}, {"a/b/deep.txt", "two folders down"}}, dir.path() / "z.zip");
    for (std::string target : {(dir.path() / "one").string(), (dir.path() / "two").string() + "/"}) {
        auto r = ZipHelper::UnZipBytes(zip, target, "", true);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.files, 2);
        EXPECT_EQ(ReadFile(fs::path(target) / "top.txt"), "at the root");
        EXPECT_EQ(ReadFile(fs::path(target) / "a/b/deep.txt"), "two folders down");
        EXPECT_TRUE(fs::is_directory(fs::path(target) / "empty"));
    }
}

TEST(ZipHelper, WithoutOverwriteAFileThereIsKept) {
    testsupport::TempDir dir;
    fs::create_directories(dir.path() / "out");
    std::ofstream(dir.path() / "out/top.txt") << "mine";
    const std::string zip = patchtest::Zip({{"top.txt", "theirs"}, {"new.txt", "new"}}, dir.path() / "z.zip");
    ASSERT_TRUE(ZipHelper::UnZipBytes(zip, (dir.path() / "out").string(), "", false).ok);
    EXPECT_EQ(ReadFile(dir.path() / "out/top.txt"), "mine");
    EXPECT_EQ(ReadFile(dir.path() / "out/new.txt"), "new");
    ASSERT_TRUE(ZipHelper::UnZipBytes(zip, (dir.path() / "out").string(), "", true).ok);
    EXPECT_EQ(ReadFile(dir.path() / "out/top.txt"), "theirs");
}

TEST(ZipHelper, ANameThatResolvesOutsideThroughALinkIsRefusedBeforeAnythingIsWritten) {
    testsupport::TempDir dir;
    fs::create_directories(dir.path() / "out");
    fs::create_directories(dir.path() / "elsewhere");
    fs::create_directory_symlink(dir.path() / "elsewhere", dir.path() / "out/linked");
    const std::string zip =
        patchtest::Zip({{"first.txt", "x"}, {"linked/escaped.txt", "x"}}, dir.path() / "z.zip");
    auto r = ZipHelper::UnZipBytes(zip, (dir.path() / "out").string(), "", true);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("resolves outside"), std::string::npos) << r.error;
    EXPECT_FALSE(fs::exists(dir.path() / "elsewhere/escaped.txt"));
    EXPECT_FALSE(fs::exists(dir.path() / "out/first.txt"));
}

} // namespace
