// Random picks over the whole idiom table: every candidate can be placed without touching another idiom,
// the figure stays centred, and five picks make a level the game accepts and a player can finish.

#include "game/data/config/ConfRecords.h"
#include "game/data/config/LazyDictionary.h"
#include "game/modes/builder/TileCreateGroupManager.h"
#include "tests/game/modes/builder/BuilderFixture.h"
#include "tests/game/puzzle/BoardScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

using game::IdiomJoint;

std::vector<std::string> TableIdioms() {
    std::ifstream in(std::filesystem::path(IC_PROJECT_ROOT) / "Assets/Res/Configs/wordInfo.json");
    std::stringstream text;
    text << in.rdbuf();
    game::LazyDictionary<std::string, game::ConfWordInfo> table;
    EXPECT_TRUE(table.DecodeFromJson(text.str()));
    return table.Keys();
}

// Every run of set cells along a row or a column is a lone cell or exactly one idiom: nothing alongside,
// nothing end to end.
std::string StrayRun(const game::DataGrid& grid) {
    for (int vertical = 0; vertical < 2; ++vertical)
        for (int a = 0; a < 9; ++a) {
            int run = 0;
            for (int b = 0; b <= 9; ++b) {
                const bool set = b < 9 && (vertical ? grid[a][b] : grid[b][a])->state != game::TileState::None;
                if (set) {
                    ++run;
                    continue;
                }
                if (run != 0 && run != 1 && run != 4)
                    return (vertical ? "column " : "row ") + std::to_string(a) + " has a run of " + std::to_string(run);
                run = 0;
            }
        }
    return {};
}

bool Centred(const game::DataGrid& grid) {
    const auto b = buildertest::BoxOf(grid);
    return (b.minX + b.maxX) / 2 == 4 && (b.minY + b.maxY) / 2 == 4;
}

std::vector<std::string> Words(const game::DataGrid& grid) {
    std::vector<std::string> w;
    for (auto& column : grid)
        for (auto& cell : column)
            w.push_back(cell->word + std::to_string(cell->mark));
    return w;
}

// Builds a five-idiom level by seeded random picks, trying every candidate of every step on the way.
game::ConfFirst BuildLevel(const std::vector<std::string>& idioms, uint32_t seed) {
    auto grid = buildertest::FreshGrid();
    game::TileCreateGroupManager builder(grid, 9, 9, idioms, seed);
    std::mt19937 picks(seed);
    while (builder.groups.size() < 5) {
        std::vector<IdiomJoint> candidates;
        builder.GenerateIdioms(9, candidates);
        if (candidates.empty()) {
            // A dead end is allowed; the player undoes.
            builder.Pop();
            continue;
        }
        const auto before = Words(grid);
        for (const auto& c : candidates) {
            builder.JointIdiom(c);
            EXPECT_EQ(builder.groups.size(), builder.mark - 10000u);
            EXPECT_EQ(StrayRun(grid), "") << "after " << c.words << ", seed " << seed;
            EXPECT_TRUE(Centred(grid)) << "after " << c.words << ", seed " << seed;
            builder.Pop();
            EXPECT_EQ(Words(grid), before) << "undoing " << c.words << ", seed " << seed;
        }
        builder.JointIdiom(candidates[std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(picks)]);
    }
    return builder.GenerateConfig();
}

TEST(BuiltLevels, RandomPicksMakeLevelsTheGameAccepts) {
    const auto idioms = TableIdioms();
    ASSERT_GT(idioms.size(), 100u);
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        const game::ConfFirst level = BuildLevel(idioms, seed);
        std::string why;
        EXPECT_TRUE(game::ConfFirst::IsPlayable(level, &why)) << "seed " << seed << ": " << why;
        auto found = buildertest::BoardIdioms(level);
        auto listed = level.idiom;
        std::sort(found.begin(), found.end());
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(found, listed) << "seed " << seed;
        EXPECT_TRUE(buildertest::BoardWins(level)) << "seed " << seed;
        EXPECT_EQ(level.answer.size(), 5u) << "seed " << seed;
    }
}

class BuiltLevelOnTheBoard : public boardtest::BoardScene {};

TEST_F(BuiltLevelOnTheBoard, TapsWinIt) {
    ASSERT_NE(board, nullptr);
    const auto idioms = TableIdioms();
    for (uint32_t seed : {3u, 11u, 29u}) {
        Load(std::make_shared<game::ConfFirst>(BuildLevel(idioms, seed)));
        ASSERT_NE(board->SelectedTile(), nullptr) << "seed " << seed;
        testsupport::PlayToTheEnd(board);
        rt().RunFor(1.5);
        EXPECT_EQ(Count(game::BoardEvent::GroupRight.name), 5) << "seed " << seed;
        EXPECT_EQ(Count(game::BoardEvent::Finish.name), 1) << "seed " << seed;
    }
}

} // namespace
