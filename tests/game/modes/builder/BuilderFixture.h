#pragma once
// A creator's grid of fresh cells, the builder over it, and the level it makes judged by the board's rules.

#include "game/data/config/ConfFirst.h"
#include "game/modes/builder/TileCreateGroupManager.h"
#include "tools/common/BoardRules.h"
#include "tools/common/Records.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace buildertest {

inline game::DataGrid FreshGrid() {
    game::DataGrid grid;
    for (auto& column : grid)
        for (auto& cell : column)
            cell = std::make_shared<game::TileData>();
    return grid;
}

inline std::string WordAt(const game::DataGrid& grid, int x, int y) { return grid[x][y]->word; }

// The words of a column from the top, or of a row from the left, over the given cells.
inline std::string Column(const game::DataGrid& grid, int x, int fromY, int toY) {
    std::string s;
    for (int y = toY; y >= fromY; --y)
        s += grid[x][y]->word;
    return s;
}
inline std::string Row(const game::DataGrid& grid, int y, int fromX, int toX) {
    std::string s;
    for (int x = fromX; x <= toX; ++x)
        s += grid[x][y]->word;
    return s;
}

// The cells' box: min x, max x, min y, max y; all -1 for an empty grid.
struct Box {
    int minX = -1, maxX = -1, minY = -1, maxY = -1;
};
inline Box BoxOf(const game::DataGrid& grid) {
    Box b;
    for (int x = 0; x < game::kBoardSize; ++x)
        for (int y = 0; y < game::kBoardSize; ++y) {
            if (grid[x][y]->state == game::TileState::None) continue;
            if (b.minX < 0 || x < b.minX) b.minX = x;
            b.maxX = std::max(b.maxX, x);
            if (b.minY < 0 || y < b.minY) b.minY = y;
            b.maxY = std::max(b.maxY, y);
        }
    return b;
}

inline tools::LevelRecord ToRecord(const game::ConfFirst& c) {
    tools::LevelRecord r;
    r.word = c.word;
    r.barrier = c.barrier;
    r.idiom = c.idiom;
    r.posx = c.posx;
    r.posy = c.posy;
    r.answer = c.answer;
    r.id = c.id;
    return r;
}

// The idioms the board itself finds in the level, as the data checker reads a packaged level.
inline std::vector<std::string> BoardIdioms(const game::ConfFirst& level) {
    const tools::Board board = tools::BuildBoard(ToRecord(level));
    std::vector<std::string> found;
    for (const auto& run : tools::FindIdioms(board))
        found.push_back(tools::Spell(board, run));
    return found;
}

inline bool BoardWins(const game::ConfFirst& level) {
    const tools::Board board = tools::BuildBoard(ToRecord(level));
    return tools::Solve(board, tools::FindIdioms(board)).Won();
}

} // namespace buildertest
