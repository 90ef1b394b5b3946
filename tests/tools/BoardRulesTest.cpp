#include "tools/common/BoardRules.h"

#include "tools/common/Records.h"

#include <gtest/gtest.h>

namespace tools {
namespace {

// Cells given by one string a row, top row first, '.' for no cell; letters stand for characters.
Board BoardOf(std::initializer_list<std::string_view> rowsTopDown) {
    Board board;
    int y = static_cast<int>(rowsTopDown.size()) - 1;
    for (const std::string_view row : rowsTopDown) {
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            if (row[x] == '.') continue;
            Cell& cell = board.At({x, y});
            cell.word = std::string(1, row[x]);
            cell.state = TileState::Set;
        }
        --y;
    }
    return board;
}

std::vector<std::string> Spelled(const Board& board) {
    std::vector<std::string> out;
    for (const IdiomRun& run : FindIdioms(board))
        out.push_back(Spell(board, run));
    return out;
}

TEST(FindIdioms, RunLengthsGiveTheRuleCounts) {
    struct Case {
        std::string_view row;
        std::vector<std::string> idioms;
    };
    const Case cases[] = {
        {"abc", {}},
        {"abcd", {"abcd"}},
        {"abcde", {"abcd"}},     // the rest of a run of 5 to 7 forms none
        {"..abcdefg", {"abcd"}}, // counted from where the run starts
        {"abcdefgh", {"abcd", "efgh"}},
        {"abcdefghi", {"abcd", "efgh"}},
        {"abc.defg", {"defg"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Spelled(BoardOf({c.row})), c.idioms) << c.row;
    }
}

TEST(FindIdioms, ColumnsReadDownFromTheTopAndComeFirst) {
    // A column of five keeps its lowest four cells; the row through the top comes after it.
    const Board board = BoardOf({
        "pqrs",
        "a...",
        "b...",
        "c...",
        "d...",
    });
    const std::vector<IdiomRun> runs = FindIdioms(board);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].vertical);
    EXPECT_EQ(Spell(board, runs[0]), "abcd");
    EXPECT_EQ(runs[0].cells.front(), (CellPos{0, 3}));
    EXPECT_FALSE(runs[1].vertical);
    EXPECT_EQ(Spell(board, runs[1]), "pqrs");
}

TEST(FindIdioms, HiddenAndLockedCellsArePartOfARun) {
    LevelRecord level;
    level.word = {"a", "b", "c", "d"};
    level.posx = {3, 4, 5, 6};
    level.posy = {8, 8, 8, 8};
    level.answer = {1, 2};
    level.barrier = {2};
    const Board board = BuildBoard(level);
    EXPECT_EQ(board.At({4, 8}).state, TileState::Empty);
    EXPECT_TRUE(board.At({5, 8}).block);
    EXPECT_EQ(Spelled(board), std::vector<std::string>{"abcd"});
}

TEST(FirstTile, TakesTheLeftmostWaitingCellOfTheHighestRow) {
    struct Waiting {
        CellPos at;
        TileState state;
        bool locked;
    };
    struct Case {
        const char* name;
        std::vector<Waiting> cells;
        std::optional<CellPos> expected;
    };
    const Case cases[] = {
        {"none waiting", {{{2, 2}, TileState::Set, false}}, std::nullopt},
        {"higher row wins over a lower left one",
         {{{0, 1}, TileState::Empty, false}, {{5, 6}, TileState::Empty, false}},
         CellPos{5, 6}},
        {"leftmost in the row",
         {{{6, 4}, TileState::Empty, false}, {{2, 4}, TileState::Empty, false}},
         CellPos{2, 4}},
        {"locked cells wait for nothing",
         {{{1, 7}, TileState::Empty, true}, {{4, 3}, TileState::Empty, false}},
         CellPos{4, 3}},
        {"a wrong cell waits",
         {{{3, 5}, TileState::Wrong, false}, {{0, 2}, TileState::Empty, false}},
         CellPos{3, 5}},
        {"filled cells do not",
         {{{3, 5}, TileState::Fill, false}, {{0, 2}, TileState::Empty, false}},
         CellPos{0, 2}},
    };
    for (const Case& c : cases) {
        Board board;
        for (const Waiting& w : c.cells) {
            board.At(w.at).state = w.state;
            board.At(w.at).block = w.locked;
        }
        EXPECT_EQ(FirstTile(board), c.expected) << c.name;
    }
}

TEST(Solve, LocksOpenOnlyThroughACompletedCrossingIdiom) {
    // abcd across the top; aefg down from its a; hijd... down from its d. '#' marks a locked hidden cell, '_'
    // an open hidden one.
    struct Case {
        const char* name;
        std::vector<std::string_view> rows;
        bool won;
    };
    const Case cases[] = {
        {"free crossing idiom opens the lock", {"ab#d", "e..i", "f..j", "_..k"}, true},
        {"lock on the only shared cell of two idioms", {"#bcd", "e...", "f...", "_..."}, false},
        {"both idioms locked", {"ab#d", "e...", "#...", "g..."}, false},
        {"a chain: the free idiom opens the middle one, which opens the last",
         {"a#c_", "e..#", "_..j", "g..k"},
         true},
    };
    for (const Case& c : cases) {
        Board board;
        int y = static_cast<int>(c.rows.size()) - 1;
        for (const std::string_view row : c.rows) {
            for (int x = 0; x < static_cast<int>(row.size()); ++x) {
                if (row[x] == '.') continue;
                Cell& cell = board.At({x, y});
                cell.word = "x";
                cell.state = row[x] == '#' || row[x] == '_' ? TileState::Empty : TileState::Set;
                cell.block = row[x] == '#';
            }
            --y;
        }
        const SolveOutcome outcome = Solve(board, FindIdioms(board));
        EXPECT_EQ(outcome.Won(), c.won) << c.name;
        EXPECT_EQ(outcome.stillLocked.empty(), c.won) << c.name;
    }
}

TEST(Solve, ALockedGivenCellDoesNotStopItsIdiom) {
    Board board = BoardOf({"abcd"});
    board.At({1, 0}).block = true;
    board.At({3, 0}).state = TileState::Empty;
    const SolveOutcome outcome = Solve(board, FindIdioms(board));
    EXPECT_TRUE(outcome.Won());
    EXPECT_TRUE(outcome.stillLocked.empty());
}

} // namespace
} // namespace tools
