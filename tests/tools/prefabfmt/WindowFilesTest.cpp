#include "engine/assets/AssetRuntime.h"
#include "tests/support/RuntimeFixture.h"
#include "tools/prefabfmt/WindowFileFormat.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class WindowFilesTest : public testsupport::RuntimeTest {
protected:
    WindowFilesTest() {
        prefabfmt::RegisterGameComponents();
        engine::UseFolderAssets(IC_PROJECT_ROOT);
    }

    static std::vector<std::string> ProjectWindowFiles() {
        std::vector<std::string> out;
        const fs::path root(IC_PROJECT_ROOT);
        for (auto& e : fs::recursive_directory_iterator(root / "Assets"))
            if (e.is_regular_file() && e.path().extension() == ".prefab") {
                std::string path = e.path().lexically_relative(root).generic_string();
#ifndef IC_DEVELOPER_BUILD
                // The developer panel's components exist only in developer builds.
                if (path.starts_with("Assets/Res/UI/Debug/")) continue;
#endif
                out.push_back(std::move(path));
            }
        return out;
    }

    static std::string Read(const std::string& projectPath) {
        std::ifstream in(fs::path(IC_PROJECT_ROOT) / projectPath, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// Each window file and its rewritten form load to the same tree, with every member compared; the
// rewritten form is stable and keeps number arrays on one line.
TEST_F(WindowFilesTest, EveryProjectWindowFileRoundTripsToTheSameTree) {
    const std::regex spreadArray(R"(\[\s*\n\s*-?[0-9][0-9.e-]*,\s*\n)");
    auto files = ProjectWindowFiles();
    ASSERT_GE(files.size(), 20u);
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        std::string text = Read(path), error;
        auto before = prefabfmt::FullTreeOf(text, path, error);
        ASSERT_TRUE(before) << error;
        auto formatted = prefabfmt::FormatWindowFile(text, path, error);
        ASSERT_TRUE(formatted) << error;
        EXPECT_EQ(formatted->fullTree, *before);
        auto after = prefabfmt::FullTreeOf(formatted->text, path, error);
        ASSERT_TRUE(after) << error;
        EXPECT_EQ(*after, *before);
        auto again = prefabfmt::FormatWindowFile(formatted->text, path, error);
        ASSERT_TRUE(again) << error;
        EXPECT_EQ(again->text, formatted->text);
        EXPECT_FALSE(std::regex_search(formatted->text, spreadArray));
    }
}

TEST_F(WindowFilesTest, FileThatDoesNotLoadCleanlyIsNotRewritten) {
    struct Case {
        const char* text;
        const char* says;
    };
    for (
        const Case& c :
        {Case{"{\"name\": ", "malformed window file"},
         Case{R"({"name": "W", "components": [{"type": "NoSuchWidget"}]})", "NoSuchWidget"},
         Case{R"({"name": "W", "components": [{"type": "Image", "fields": {"colour": "#FFF"}}]})",
              "no field 'colour'"},
         Case{
             R"({"name": "W", "components": [{"type": "Image", "fields": {"sprite": {"asset": "Assets/Res/UI/none.png"}}}]})",
             "did not load"}}) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(prefabfmt::FormatWindowFile(c.text, "Assets/Res/UI/W.prefab", error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

} // namespace
