#include "tools/common/LevelCheck.h"

#include "tools/common/Records.h"
#include "tools/common/TextRules.h"

#include <algorithm>
#include <map>
#include <set>

namespace tools {

namespace {

std::string Describe(const Board& board, const IdiomRun& run) {
    return Spell(board, run) + (run.vertical ? " down from " : " across from ") + Where(run.cells.front());
}

// Index lists: every entry names a cell, none twice.
bool CheckIndices(std::string_view field, const std::vector<int>& indices, size_t cells, const FaultSink& fail) {
    std::set<int> seen;
    bool ok = true;
    for (const int i : indices) {
        if (i < 0 || static_cast<size_t>(i) >= cells) {
            fail(std::string(field) + " entry " + std::to_string(i) + " is no cell index");
            ok = false;
        } else if (!seen.insert(i).second) {
            fail(std::string(field) + " lists cell " + std::to_string(i) + " twice");
            ok = false;
        }
    }
    return ok;
}

} // namespace

std::string Where(CellPos p) {
    return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

void CheckLevelIdioms(const LevelRecord& level, const FaultSink& fail) {
    if (level.idiom.empty()) fail("the level lists no idiom");
    std::set<std::string_view> listed;
    for (const std::string& idiom : level.idiom)
        if (!listed.insert(idiom).second) fail("the idiom " + idiom + " is listed twice");
}

bool CheckLevelShape(const LevelRecord& level, const FaultSink& fail) {
    if (level.word.size() != level.posx.size() || level.word.size() != level.posy.size()) {
        fail("word, posx and posy have different lengths (" + std::to_string(level.word.size()) + ", " +
             std::to_string(level.posx.size()) + ", " + std::to_string(level.posy.size()) + ")");
        return false;
    }
    bool ok = true;
    std::map<CellPos, size_t> taken;
    for (size_t i = 0; i < level.word.size(); ++i) {
        if (!IsIdiomCharacter(level.word[i])) {
            fail("word entry " + std::to_string(i) + " is not one CJK character");
            ok = false;
        }
        const CellPos p{level.posx[i], level.posy[i]};
        if (!IsOnBoard(p)) {
            fail("cell " + std::to_string(i) + " at " + Where(p) + " is off the board");
            ok = false;
        } else if (const auto [it, added] = taken.emplace(p, i); !added) {
            fail("cells " + std::to_string(it->second) + " and " + std::to_string(i) + " share " + Where(p));
            ok = false;
        }
    }
    ok = CheckIndices("answer", level.answer, level.word.size(), fail) && ok;
    ok = CheckIndices("barrier", level.barrier, level.word.size(), fail) && ok;
    return ok;
}

void CheckLevelBoard(const LevelRecord& level, const FaultSink& fail) {
    const Board board = BuildBoard(level);
    const std::vector<IdiomRun> runs = FindIdioms(board);

    std::map<std::string, int> found;
    for (const IdiomRun& run : runs) {
        const std::string text = Spell(board, run);
        ++found[text];
        if (std::find(level.idiom.begin(), level.idiom.end(), text) == level.idiom.end())
            fail("the board finds " + Describe(board, run) + ", which the record does not list");
    }
    for (const std::string& idiom : level.idiom) {
        if (!found.contains(idiom))
            fail("the board does not find the listed idiom " + idiom);
        else if (found[idiom] > 1)
            fail("the board finds " + idiom + " " + std::to_string(found[idiom]) + " times");
    }

    for (size_t i = 0; i < level.word.size(); ++i) {
        const CellPos p{level.posx[i], level.posy[i]};
        if (std::none_of(runs.begin(), runs.end(), [&](const IdiomRun& r) { return r.Contains(p); }))
            fail("cell " + std::to_string(i) + " " + level.word[i] + " at " + Where(p) + " belongs to no idiom");
    }
    for (const IdiomRun& run : runs) {
        if (std::none_of(run.cells.begin(), run.cells.end(),
                         [&](CellPos p) { return board.At(p).state == TileState::Empty; }))
            fail(Describe(board, run) + " has no hidden cell");
    }

    const SolveOutcome outcome = Solve(board, runs);
    for (size_t i = 0; i < runs.size(); ++i) {
        if (!outcome.solved[i]) fail("not winnable: " + Describe(board, runs[i]) + " stays locked");
    }
    if (outcome.Won()) {
        for (const CellPos p : outcome.stillLocked)
            fail("the locked cell at " + Where(p) + " never opens");
    }
}

std::optional<std::string> FirstLevelFault(const LevelRecord& level) {
    std::optional<std::string> first;
    const FaultSink keep = [&](const std::string& fault) {
        if (!first) first = fault;
    };
    CheckLevelIdioms(level, keep);
    if (CheckLevelShape(level, keep)) CheckLevelBoard(level, keep);
    return first;
}

} // namespace tools
