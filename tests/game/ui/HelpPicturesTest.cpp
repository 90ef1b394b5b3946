// The how-to-play pictures draw real idioms of our table on their tiles: every character an idiom
// needs, bar the one a page leaves for the player to fill.

#include "engine/text/Utf8.h"
#include "tests/game/ui/UiTestScene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(HelpPictures, EachPageShowsAnIdiomOfTheTable) {
    const auto root = uitest::ProjectRoot() / "Assets/Res";
    const auto table = nlohmann::json::parse(ReadAll(root / "Configs/wordInfo.json"));
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const std::string svg = ReadAll(root / ("Textures/Tutorial/help_page" + std::to_string(page) + ".svg"));
        std::multiset<char32_t> drawn;
        const std::regex text(R"(<text[^>]*>([^<]+)</text>)");
        for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator(); ++it)
            for (char32_t c : engine::DecodeUtf8((*it)[1].str())) drawn.insert(c);
        ASSERT_GE(drawn.size(), 4u) << "tiles with characters";
        bool found = false;
        for (const auto& [idiom, info] : table.items()) {
            int missing = 0;
            for (char32_t c : engine::DecodeUtf8(idiom)) missing += drawn.count(c) == 0;
            if (missing <= 1) found = true;
        }
        EXPECT_TRUE(found);
    }
}

} // namespace
