#include "tools/datacheck/TableChecks.h"

#include "tools/common/BoardRules.h"
#include "tools/common/DataError.h"
#include "tools/common/LazyTable.h"
#include "tools/common/Records.h"
#include "tools/common/TextRules.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace tools {
namespace {

constexpr std::string_view kWordInfo = "wordInfo.json";
constexpr std::string_view kFirst = "first.json";

std::string Where(CellPos p) {
    return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

std::string Describe(const Board& board, const IdiomRun& run) {
    return Spell(board, run) + (run.vertical ? " down from " : " across from ") + Where(run.cells.front());
}

std::optional<int> LevelNumber(std::string_view key) {
    int n = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), n);
    if (error != std::errc() || end != key.data() + key.size() || key.starts_with('0') || n < 1)
        return std::nullopt;
    return n;
}

// Index lists: every entry names a cell, none twice.
bool CheckIndices(std::string_view key, std::string_view field, const std::vector<int>& indices, size_t cells,
                  Report& report) {
    std::set<int> seen;
    bool ok = true;
    for (const int i : indices) {
        if (i < 0 || static_cast<size_t>(i) >= cells) {
            report.Fail(kFirst, key,
                        std::string(field) + " entry " + std::to_string(i) + " is no cell index");
            ok = false;
        } else if (!seen.insert(i).second) {
            report.Fail(kFirst, key, std::string(field) + " lists cell " + std::to_string(i) + " twice");
            ok = false;
        }
    }
    return ok;
}

// The record's shape: lengths, characters, positions and indices, without which the board cannot be built.
bool CheckLevelShape(std::string_view key, const LevelRecord& level, Report& report) {
    if (level.word.size() != level.posx.size() || level.word.size() != level.posy.size()) {
        report.Fail(kFirst, key,
                    "word, posx and posy have different lengths (" + std::to_string(level.word.size()) +
                        ", " + std::to_string(level.posx.size()) + ", " + std::to_string(level.posy.size()) +
                        ")");
        return false;
    }
    bool ok = true;
    std::map<CellPos, size_t> taken;
    for (size_t i = 0; i < level.word.size(); ++i) {
        if (!IsIdiomCharacter(level.word[i])) {
            report.Fail(kFirst, key, "word entry " + std::to_string(i) + " is not one CJK character");
            ok = false;
        }
        const CellPos p{level.posx[i], level.posy[i]};
        if (!IsOnBoard(p)) {
            report.Fail(kFirst, key, "cell " + std::to_string(i) + " at " + Where(p) + " is off the board");
            ok = false;
        } else if (const auto [it, added] = taken.emplace(p, i); !added) {
            report.Fail(kFirst, key,
                        "cells " + std::to_string(it->second) + " and " + std::to_string(i) + " share " +
                            Where(p));
            ok = false;
        }
    }
    ok = CheckIndices(key, "answer", level.answer, level.word.size(), report) && ok;
    ok = CheckIndices(key, "barrier", level.barrier, level.word.size(), report) && ok;
    return ok;
}

// The board's idioms against the record's list, and whether the level can be won.
void CheckLevelBoard(std::string_view key, const LevelRecord& level, Report& report) {
    const Board board = BuildBoard(level);
    const std::vector<IdiomRun> runs = FindIdioms(board);

    std::map<std::string, int> found;
    for (const IdiomRun& run : runs) {
        const std::string text = Spell(board, run);
        ++found[text];
        if (std::find(level.idiom.begin(), level.idiom.end(), text) == level.idiom.end())
            report.Fail(kFirst, key,
                        "the board finds " + Describe(board, run) + ", which the record does not list");
    }
    for (const std::string& idiom : level.idiom) {
        if (!found.contains(idiom))
            report.Fail(kFirst, key, "the board does not find the listed idiom " + idiom);
        else if (found[idiom] > 1)
            report.Fail(kFirst, key,
                        "the board finds " + idiom + " " + std::to_string(found[idiom]) + " times");
    }

    for (size_t i = 0; i < level.word.size(); ++i) {
        const CellPos p{level.posx[i], level.posy[i]};
        if (std::none_of(runs.begin(), runs.end(), [&](const IdiomRun& r) { return r.Contains(p); }))
            report.Fail(kFirst, key,
                        "cell " + std::to_string(i) + " " + level.word[i] + " at " + Where(p) +
                            " belongs to no idiom");
    }
    for (const IdiomRun& run : runs) {
        if (std::none_of(run.cells.begin(), run.cells.end(),
                         [&](CellPos p) { return board.At(p).state == TileState::Empty; }))
            report.Fail(kFirst, key, Describe(board, run) + " has no hidden cell");
    }

    const SolveOutcome outcome = Solve(board, runs);
    for (size_t i = 0; i < runs.size(); ++i) {
        if (!outcome.solved[i])
            report.Fail(kFirst, key, "not winnable: " + Describe(board, runs[i]) + " stays locked");
    }
    if (outcome.Won()) {
        for (const CellPos p : outcome.stillLocked)
            report.Fail(kFirst, key, "the locked cell at " + Where(p) + " never opens");
    }
}

void CheckWordInfoTable(std::string_view text, CheckContext& context) {
    const std::vector<LazyEntry> entries = ParseLazyTable(text);
    for (const LazyEntry& entry : entries) {
        CheckWordInfoRecord(entry.key, entry.text, context.report);
        context.idioms.insert(entry.key);
    }
    context.summary.push_back(std::string(kWordInfo) + " " + std::to_string(entries.size()) + " idioms");
}

void CheckFirstTable(std::string_view text, CheckContext& context) {
    const std::vector<LazyEntry> entries = ParseLazyTable(text);
    std::set<int> numbers;
    for (const LazyEntry& entry : entries) {
        const auto number = LevelNumber(entry.key);
        if (!number) {
            context.report.Fail(kFirst, entry.key, "the key is not a level number");
            continue;
        }
        numbers.insert(*number);
        CheckLevelRecord(entry.key, entry.text, context.idioms, context.report);
    }
    // The game looks levels up by number and stops at the first missing one.
    for (int n = 1; n <= static_cast<int>(numbers.size()); ++n) {
        if (!numbers.contains(n)) {
            context.report.Fail(kFirst, "levels are not numbered 1 to " + std::to_string(numbers.size()) +
                                            " without a gap: " + std::to_string(n) + " is missing");
            break;
        }
    }
    if (entries.empty()) context.report.Fail(kFirst, "the table holds no level");
    context.summary.push_back(std::string(kFirst) + " " + std::to_string(entries.size()) + " levels");
}

} // namespace

std::span<const TableCheck> TableChecks() {
    static const std::vector<TableCheck> checks{
        {kWordInfo, true, {}, CheckWordInfoTable},
        {kFirst, true, {kWordInfo}, CheckFirstTable},
    };
    return checks;
}

void CheckWordInfoRecord(std::string_view key, std::string_view text, Report& report) {
    WordInfo info;
    try {
        info = ParseWordInfo(text);
    } catch (const DataError& e) {
        report.Fail(kWordInfo, key, e.what());
        return;
    }
    if (info.word != key) report.Fail(kWordInfo, key, "word \"" + info.word + "\" differs from its key");
    if (const auto problem = IdiomProblem(key)) report.Fail(kWordInfo, key, "the idiom " + *problem);
    if (const auto problem = ReadingProblem(info.pron))
        report.Fail(kWordInfo, key, "pron \"" + info.pron + "\" " + *problem);
    if (info.expl.empty()) report.Fail(kWordInfo, key, "expl is empty");
}

void CheckLevelRecord(std::string_view key, std::string_view text,
                      const std::set<std::string, std::less<>>& idioms, Report& report) {
    LevelRecord level;
    try {
        level = ParseLevelRecord(text);
    } catch (const DataError& e) {
        report.Fail(kFirst, key, e.what());
        return;
    }
    if (const auto number = LevelNumber(key); !number || *number != level.id)
        report.Fail(kFirst, key, "id " + std::to_string(level.id) + " differs from its key");

    if (level.idiom.empty()) report.Fail(kFirst, key, "the level lists no idiom");
    std::set<std::string_view> listed;
    for (const std::string& idiom : level.idiom) {
        if (!listed.insert(idiom).second) report.Fail(kFirst, key, "the idiom " + idiom + " is listed twice");
        if (const auto problem = IdiomProblem(idiom))
            report.Fail(kFirst, key, "the idiom " + idiom + " " + *problem);
        if (!idioms.contains(idiom))
            report.Fail(kFirst, key, "the idiom " + idiom + " is not in wordInfo.json");
    }

    if (!CheckLevelShape(key, level, report)) return;
    CheckLevelBoard(key, level, report);
    if (level.id == 1) CheckFirstLevel(level, report);
}

void CheckFirstLevel(const LevelRecord& level, Report& report) {
    const std::string key = std::to_string(level.id);
    const Board board = BuildBoard(level);
    const std::vector<IdiomRun> runs = FindIdioms(board);
    const auto guided = std::find_if(runs.begin(), runs.end(),
                                     [&](const IdiomRun& run) { return Spell(board, run) == "万马奔腾"; });
    if (guided == runs.end()) {
        report.Fail(kFirst, key, "level 1 has no 万马奔腾 for the first-play guide");
        return;
    }
    const CellPos teng = guided->cells.back();
    if (board.At(teng).state != TileState::Empty) {
        report.Fail(kFirst, key, "level 1 does not hide 腾 of 万马奔腾");
        return;
    }
    if (FirstTile(board) != teng)
        report.Fail(kFirst, key, "level 1 starts on another cell than 腾 at " + Where(teng));
}

} // namespace tools
