// The crossword builder's rules: where a crossing fits, the first idiom, centring, undo and the candidates.

#include "game/modes/builder/LetterJoint.h"
#include "game/modes/builder/TileCreateGroupManager.h"
#include "tests/game/modes/builder/BuilderFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using buildertest::FreshGrid;
using game::IdiomJoint;
using game::LetterJoint;
using game::TileCreateGroupManager;
using game::TileState;

// Made-up four-character strings: the builder needs nothing of an idiom but its characters.
const std::vector<std::string> kWords = {"甲乙丙丁", "戊乙己庚", "辛壬癸丙", "子丑寅卯", "辰巳午未", "庚寅丁甲"};

struct Placed {
    int x, y, mark;
};

struct FitCase {
    const char* name;
    int x, y;
    bool vertical; // the direction tried; the character is free only in that one
    int place;
    std::vector<Placed> cells; // set cells besides the character itself, which carries mark 10000
    bool fits;
};

TEST(BuilderFit, CrossingNeighboursAndTheEdge) {
    const std::vector<FitCase> cases = {
        {"alone, down through the middle", 4, 4, true, 0, {}, true},
        {"alone, across through the middle", 4, 4, false, 3, {}, true},
        {"would run off the bottom", 4, 1, true, 2, {}, false},
        {"reaches the bottom row exactly", 4, 1, true, 1, {}, true},
        {"would run off the top", 4, 7, true, 0, {}, false},
        {"reaches the top row exactly", 4, 5, true, 0, {}, true},
        {"would run off the right", 7, 4, false, 0, {}, false},
        {"would run off the left", 1, 4, false, 2, {}, false},
        {"own idiom's neighbours beside the crossing", 4, 4, true, 1, {{3, 4, 10000}, {5, 4, 10000}}, true},
        {"another idiom alongside", 4, 4, true, 0, {{5, 6, 10001}}, false},
        {"the other idiom out of reach", 4, 4, true, 3, {{5, 6, 10001}}, true},
        {"a diagonal corner of the band counts", 4, 4, true, 0, {{3, 7, 10001}}, false},
        {"a neighbour that is itself a crossing", 4, 4, true, 1, {{5, 4, 20001}}, false},
        {"end to end below", 4, 4, true, 0, {{4, 3, 10001}}, false},
        {"end to end above, even its own mark", 4, 4, true, 0, {{4, 8, 10000}}, false},
        {"one empty cell before the next idiom", 4, 4, true, 0, {{4, 2, 10001}}, true},
        {"end to end on the left", 4, 4, false, 1, {{2, 4, 10001}}, false},
        {"another idiom in the row band", 4, 4, false, 0, {{6, 5, 10001}}, false},
    };
    for (const auto& c : cases) {
        auto grid = FreshGrid();
        LetterJoint j(c.x, c.y, "乙");
        j.mark = 10000;
        grid[c.x][c.y]->SetDefault("乙");
        grid[c.x][c.y]->mark = 10000;
        for (const auto& p : c.cells) {
            grid[p.x][p.y]->SetDefault("丙");
            grid[p.x][p.y]->mark = p.mark;
        }
        (c.vertical ? j.horizontalAvailable : j.verticalAvailable) = false;
        const bool v = j.CheckAvailableVertical(c.place, grid, 9, 9);
        const bool h = j.CheckAvailableHorizontal(c.place, grid, 9, 9);
        EXPECT_EQ(c.vertical ? v : h, c.fits) << c.name;
        EXPECT_FALSE(c.vertical ? h : v) << c.name << ": the used direction never fits";
    }
}

TEST(BuilderFit, JointPlaceCountsAColumnFromTheBottom) {
    LetterJoint down(4, 4, "乙");
    down.horizontalAvailable = false;
    EXPECT_EQ(down.JointPlace("戊乙己庚"), 2);  // second from the top
    EXPECT_EQ(down.JointPlace("乙乙己庚"), 3);  // only the first of a repeat
    EXPECT_EQ(down.JointPlace("子丑寅卯"), -1); // not in it
    down.placeAvailable[2] = false;
    EXPECT_EQ(down.JointPlace("戊乙己庚"), -1);

    LetterJoint across(4, 4, "乙");
    across.verticalAvailable = false;
    EXPECT_EQ(across.JointPlace("戊乙己庚"), 1);
    across.horizontalAvailable = false;
    EXPECT_EQ(across.JointPlace("戊乙己庚"), -1); // a crossing proposes nothing
}

class BuilderTest : public ::testing::Test {
protected:
    game::DataGrid grid = FreshGrid();
    TileCreateGroupManager builder{grid, 9, 9, kWords, 7};

    // The candidate of this idiom through this character of the grid.
    IdiomJoint Through(const std::string& words, int x, int y) {
        std::vector<IdiomJoint> all;
        builder.GenerateIdioms(1000, all);
        for (auto& c : all)
            if (c.words == words && c.letter && c.letter->x == x && c.letter->y == y) return c;
        ADD_FAILURE() << words << " is not proposed through " << x << "," << y;
        return {};
    }
};

// The first pick stands centred in the middle row; a column through its second character reads from the
// top, and the figure moves up a row so it stays centred.
TEST_F(BuilderTest, FirstIdiomThenACrossingStayCentred) {
    builder.JointIdiom(IdiomJoint(nullptr, 0, "甲乙丙丁"));
    EXPECT_EQ(buildertest::Row(grid, 4, 3, 6), "甲乙丙丁");
    EXPECT_EQ(grid[2][4]->state, TileState::None);
    EXPECT_EQ(grid[3][4]->mark, 10000);

    builder.JointIdiom(Through("戊乙己庚", 4, 4));
    EXPECT_EQ(buildertest::Row(grid, 5, 3, 6), "甲乙丙丁");
    EXPECT_EQ(buildertest::Column(grid, 4, 3, 6), "戊乙己庚");
    EXPECT_EQ(grid[4][5]->mark, 20001);
    EXPECT_EQ(grid[4][6]->mark, 10001);
    EXPECT_EQ(builder.mark, 10002);
    const auto box = buildertest::BoxOf(grid);
    EXPECT_EQ((box.minX + box.maxX) / 2, 4);
    EXPECT_EQ((box.minY + box.maxY) / 2, 4);

    // Centring again changes nothing.
    builder.Update();
    EXPECT_EQ(buildertest::Column(grid, 4, 3, 6), "戊乙己庚");

    std::vector<std::string> placed;
    builder.TotalIdioms(placed);
    EXPECT_EQ(placed, (std::vector<std::string>{"戊乙己庚", "甲乙丙丁"}));
}

TEST_F(BuilderTest, ACharacterOffersOnlyThePerpendicularAndACrossingNothing) {
    builder.JointIdiom(IdiomJoint(nullptr, 0, "甲乙丙丁"));
    builder.JointIdiom(Through("戊乙己庚", 4, 4));
    std::vector<IdiomJoint> all;
    builder.GenerateIdioms(1000, all);
    // 庚寅丁甲 down through 丁 and across through 庚; 辛壬癸丙 would touch the crossing through 丙.
    std::set<std::pair<int, int>> through;
    for (const auto& c : all)
        if (c.letter) through.insert({c.letter->x, c.letter->y});
    EXPECT_EQ(through, (std::set<std::pair<int, int>>{{6, 5}, {4, 3}}));
    for (const auto& c : all) {
        ASSERT_TRUE(c.letter);
        EXPECT_FALSE(c.letter->x == 4 && c.letter->y == 5) << "the crossing offered " << c.words;
        // The crossing's neighbours in either idiom carry a crossing beside them.
        for (auto [x, y] : {std::pair{3, 5}, {5, 5}, {4, 4}, {4, 6}})
            EXPECT_FALSE(c.letter->x == x && c.letter->y == y) << c.words << " beside the crossing";
        const bool onRow = c.letter->y == 5;
        EXPECT_EQ(c.letter->verticalAvailable, onRow) << c.words;
        EXPECT_EQ(c.letter->horizontalAvailable, !onRow) << c.words;
    }
}

TEST_F(BuilderTest, UndoKeepsTheOlderIdiomsCrossingAndEndsEmpty) {
    builder.JointIdiom(IdiomJoint(nullptr, 0, "甲乙丙丁"));
    builder.JointIdiom(Through("戊乙己庚", 4, 4));
    builder.Pop();
    EXPECT_EQ(buildertest::Row(grid, 4, 3, 6), "甲乙丙丁");
    EXPECT_EQ(grid[4][4]->mark, 10000);
    EXPECT_EQ(grid[4][6]->state, TileState::None);
    EXPECT_EQ(builder.mark, 10001);
    // Crossable downwards again.
    EXPECT_EQ(Through("戊乙己庚", 4, 4).place, 2);

    builder.Pop();
    builder.Pop(); // on an empty stack: nothing
    EXPECT_EQ(builder.mark, 10000);
    for (auto& column : grid)
        for (auto& cell : column) {
            EXPECT_EQ(cell->state, TileState::None);
            EXPECT_EQ(cell->mark, 0);
            EXPECT_TRUE(cell->word.empty());
        }
}

TEST_F(BuilderTest, FirstCandidatesAreDistinctAndAgainAfterUndo) {
    for (int round = 0; round < 2; ++round) {
        std::vector<IdiomJoint> first;
        builder.GenerateIdioms(9, first);
        std::set<std::string> words;
        for (const auto& c : first) {
            EXPECT_FALSE(c.letter);
            words.insert(c.words);
        }
        EXPECT_EQ(words.size(), kWords.size()) << "fewer idioms than asked: every one once";
        builder.JointIdiom(first.front());
        builder.Pop();
    }
}

// A character whose idiom would cross outside the grid at the figure's place, or beside another idiom, is
// not offered: with nothing crossable left the search is empty.
TEST_F(BuilderTest, NoFittingIdiomGivesNoCandidates) {
    TileCreateGroupManager lone{grid, 9, 9, {"甲乙丙丁", "子丑寅卯"}, 3};
    lone.JointIdiom(IdiomJoint(nullptr, 0, "甲乙丙丁"));
    std::vector<IdiomJoint> none;
    lone.GenerateIdioms(9, none);
    EXPECT_TRUE(none.empty());
}

} // namespace
