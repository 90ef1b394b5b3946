#include "tools/common/BoardRules.h"

#include "tools/common/Records.h"

#include <algorithm>

namespace tools {

bool IsOnBoard(CellPos p) {
    return p.x >= 0 && p.x < kBoardWidth && p.y >= 0 && p.y < kBoardHeight;
}

bool IsIdiomPart(const Cell& cell) {
    return cell.state != TileState::None && cell.state != TileState::Invalid;
}

bool IsWaitToHandle(const Cell& cell) {
    return !cell.block && (cell.state == TileState::Empty || cell.state == TileState::Wrong);
}

bool IdiomRun::Contains(CellPos p) const {
    return std::find(cells.begin(), cells.end(), p) != cells.end();
}

bool IdiomRun::Crosses(const IdiomRun& other) const {
    return std::any_of(cells.begin(), cells.end(), [&](CellPos p) { return other.Contains(p); });
}

Board BuildBoard(const LevelRecord& level) {
    Board board;
    const size_t count = std::min({level.word.size(), level.posx.size(), level.posy.size()});
    const auto cellOf = [&](int index) -> Cell* {
        if (index < 0 || static_cast<size_t>(index) >= count) return nullptr;
        const CellPos p{level.posx[index], level.posy[index]};
        return IsOnBoard(p) ? &board.At(p) : nullptr;
    };
    for (size_t i = 0; i < count; ++i) {
        if (Cell* cell = cellOf(static_cast<int>(i))) {
            cell->word = level.word[i];
            cell->state = TileState::Set;
        }
    }
    for (const int a : level.answer) {
        if (Cell* cell = cellOf(a)) {
            cell->word = level.word[a];
            cell->state = TileState::Empty;
        }
    }
    for (const int b : level.barrier) {
        if (Cell* cell = cellOf(b)) cell->block = true;
    }
    return board;
}

std::vector<IdiomRun> FindIdioms(const Board& board) {
    std::vector<IdiomRun> runs;
    for (int x = 0; x < kBoardWidth; ++x) {
        int counter = 0;
        for (int y = 0; y < kBoardHeight; ++y) {
            if (!IsIdiomPart(board.At({x, y}))) {
                counter = 0;
            } else if (counter == kIdiomLength - 1) {
                IdiomRun run{true, {}};
                for (int i = 0; i < kIdiomLength; ++i)
                    run.cells[i] = {x, y - i};
                runs.push_back(run);
                counter = 0;
            } else {
                ++counter;
            }
        }
    }
    for (int y = 0; y < kBoardHeight; ++y) {
        int counter = 0;
        for (int x = 0; x < kBoardWidth; ++x) {
            if (!IsIdiomPart(board.At({x, y}))) {
                counter = 0;
            } else if (counter == kIdiomLength - 1) {
                IdiomRun run{false, {}};
                for (int i = 0; i < kIdiomLength; ++i)
                    run.cells[i] = {x - (kIdiomLength - 1) + i, y};
                runs.push_back(run);
                counter = 0;
            } else {
                ++counter;
            }
        }
    }
    return runs;
}

std::string Spell(const Board& board, const IdiomRun& run) {
    std::string text;
    for (const CellPos p : run.cells)
        text += board.At(p).word;
    return text;
}

std::optional<CellPos> FirstTile(const Board& board) {
    std::optional<CellPos> found;
    for (int y = 0; y < kBoardHeight; ++y) {
        for (int x = 0; x < kBoardWidth; ++x) {
            if (IsWaitToHandle(board.At({x, y}))) {
                found = CellPos{x, y};
                break;
            }
        }
    }
    return found;
}

bool SolveOutcome::Won() const {
    return std::all_of(solved.begin(), solved.end(), [](bool s) { return s; });
}

SolveOutcome Solve(const Board& board, const std::vector<IdiomRun>& runs) {
    std::array<std::array<bool, kBoardHeight>, kBoardWidth> locked{};
    for (int x = 0; x < kBoardWidth; ++x) {
        for (int y = 0; y < kBoardHeight; ++y)
            locked[x][y] = board.At({x, y}).block;
    }
    const auto completable = [&](const IdiomRun& run) {
        return std::none_of(run.cells.begin(), run.cells.end(), [&](CellPos p) {
            const TileState s = board.At(p).state;
            return locked[p.x][p.y] && s != TileState::Set && s != TileState::TipSet && s != TileState::Right;
        });
    };
    SolveOutcome outcome;
    outcome.solved.assign(runs.size(), false);
    for (bool progress = true; progress;) {
        progress = false;
        for (size_t i = 0; i < runs.size(); ++i) {
            if (outcome.solved[i] || !completable(runs[i])) continue;
            outcome.solved[i] = progress = true;
            for (const IdiomRun& other : runs) {
                if (!other.Crosses(runs[i])) continue;
                for (const CellPos p : other.cells)
                    locked[p.x][p.y] = false;
            }
        }
    }
    for (int x = 0; x < kBoardWidth; ++x) {
        for (int y = 0; y < kBoardHeight; ++y) {
            if (locked[x][y]) outcome.stillLocked.push_back({x, y});
        }
    }
    return outcome;
}

CellPos CentredStart(int spanX, int spanY) {
    const int longest = std::max(spanX, spanY);
    const int band = longest <= 7 ? 7 : longest <= 8 ? 8 : kBoardWidth;
    const auto start = [&](int span) {
        const int in = std::max(0, band - span) / 2;
        // A 9-cell band counts from column 0 itself; the smaller ones skip column 1.
        return band == kBoardWidth || in == 0 ? in : in + 1;
    };
    return {start(spanX), start(spanY)};
}

CellBox BoxOf(const LevelRecord& level) {
    const size_t n = std::min(level.posx.size(), level.posy.size());
    if (n == 0) return {};
    CellPos lo{level.posx[0], level.posy[0]}, hi = lo;
    for (size_t i = 1; i < n; ++i) {
        lo = {std::min(lo.x, level.posx[i]), std::min(lo.y, level.posy[i])};
        hi = {std::max(hi.x, level.posx[i]), std::max(hi.y, level.posy[i])};
    }
    return {lo, hi.x - lo.x + 1, hi.y - lo.y + 1};
}

} // namespace tools
