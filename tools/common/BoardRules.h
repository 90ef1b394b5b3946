#pragma once
// The board's own rules, as the game applies them to a level: how cells are set up from a record, which runs
// of four count as idioms, which cell is selected first, and which locked cells a right idiom opens. The
// level generator and the data checker both judge levels with exactly these.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tools {

struct LevelRecord;

inline constexpr int kBoardWidth = 9;
inline constexpr int kBoardHeight = 9;
inline constexpr int kIdiomLength = 4;

enum class TileState {
    Invalid = -1,
    None = 0,
    Set = 1,
    TipSet = 2,
    Empty = 3,
    Fill = 4,
    Wrong = 5,
    Right = 6
};

struct Cell {
    std::string word;
    TileState state = TileState::None;
    bool block = false;
};

// Column x from the left, row y from the bottom.
struct CellPos {
    int x = 0;
    int y = 0;
    friend auto operator<=>(const CellPos&, const CellPos&) = default;
};

bool IsOnBoard(CellPos p);
bool IsIdiomPart(const Cell& cell);
bool IsWaitToHandle(const Cell& cell); // a cell the player may fill now

class Board {
public:
    Cell& At(CellPos p) { return cells_[p.x][p.y]; }
    const Cell& At(CellPos p) const { return cells_[p.x][p.y]; }

private:
    std::array<std::array<Cell, kBoardHeight>, kBoardWidth> cells_{};
};

// One idiom the board found: its cells in reading order (a column from the top, a row from the left).
struct IdiomRun {
    bool vertical = false;
    std::array<CellPos, kIdiomLength> cells{};

    bool Contains(CellPos p) const;
    bool Crosses(const IdiomRun& other) const; // shares a cell
};

// The level set-up: every cell given, then the hidden ones emptied, then the barrier cells locked. Entries
// whose index or position is out of range are skipped; the checker reports them.
Board BuildBoard(const LevelRecord& level);

// The idioms in the board's order of finding: column idioms first, then row idioms. A run of 4 to 7 idiom
// cells gives one idiom of its first four (lowest rows, leftmost columns), a run of 8 or 9 gives two.
std::vector<IdiomRun> FindIdioms(const Board& board);

std::string Spell(const Board& board, const IdiomRun& run);

// The cell selected when a level starts: the leftmost waiting cell of the highest row that has one.
std::optional<CellPos> FirstTile(const Board& board);

// Plays the board to the end as far as locks allow: an idiom can be completed once none of its hidden cells
// is locked, and a completed idiom opens every cell of every idiom that shares a cell with it (its own
// included).
struct SolveOutcome {
    std::vector<bool> solved;         // by run
    std::vector<CellPos> stillLocked; // locked cells nothing opens

    bool Won() const;
};
SolveOutcome Solve(const Board& board, const std::vector<IdiomRun>& runs);

// The first column and row at which the board window draws a level of these spans in the middle of its band.
// The window fits levels of up to 7 (then 8) cells a side into a band of 7 (8) larger cells, starting the band
// at column 0 or 1 and one cell in for every column after 1; larger levels fill 9 cells from column 0. The
// same for rows. An odd leftover cell goes to the right (top).
CellPos CentredStart(int spanX, int spanY);

// The smallest box holding the level's cells: its lower left corner and its spans (zero for no cell).
struct CellBox {
    CellPos min;
    int spanX = 0, spanY = 0;
};
CellBox BoxOf(const LevelRecord& level);

} // namespace tools
