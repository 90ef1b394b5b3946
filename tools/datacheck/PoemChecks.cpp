#include "tools/datacheck/PoemChecks.h"

#include "tools/common/PoemBank.h"
#include "tools/common/TextRules.h"

#include <map>
#include <set>

namespace tools {
namespace {

constexpr std::string_view kPoems = "poems";

const char* Name(PoemDifficulty difficulty) {
    switch (difficulty) {
    case PoemDifficulty::Easy:
        return "an easy";
    case PoemDifficulty::Normal:
        return "a normal";
    case PoemDifficulty::Hard:
        return "a hard";
    }
    return "a";
}

// The lines as characters; false (with the problem reported) when a line is not all CJK characters. Extension
// A and the unified block lie below U+10000, so each character is one UTF-16 unit, one cell of the board.
bool SplitLines(const PoemRecord& poem, const std::string& key, std::vector<std::vector<std::string>>& lines,
                Report& report) {
    bool ok = true;
    for (size_t i = 0; i < poem.lines.size(); ++i) {
        const auto chars = SplitUtf8(poem.lines[i]);
        const std::string where = "line " + std::to_string(i + 1);
        if (!chars) {
            report.Fail(kPoems, key, where + " is not valid UTF-8");
            ok = false;
        } else if (chars->empty()) {
            report.Fail(kPoems, key, where + " is empty");
            ok = false;
        } else {
            for (const std::string& c : *chars) {
                if (IsIdiomCharacter(c)) continue;
                report.Fail(kPoems, key, where + " holds \"" + c + "\", not a CJK character");
                ok = false;
                break;
            }
            lines.push_back(*chars);
        }
    }
    return ok;
}

void CheckShape(const std::vector<std::vector<std::string>>& lines, const std::string& key, Report& report) {
    if (lines.size() != 4 && lines.size() != 8)
        report.Fail(kPoems, key,
                    std::to_string(lines.size()) + " lines; a quatrain has 4, regulated verse 8");
    if (lines.empty()) return;
    const size_t length = lines.front().size();
    if (length != 5 && length != 7)
        report.Fail(kPoems, key, "line 1 has " + std::to_string(length) + " characters, not 5 or 7");
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].size() != length)
            report.Fail(kPoems, key,
                        "line " + std::to_string(i + 1) + " has " + std::to_string(lines[i].size()) +
                            " characters, line 1 " + std::to_string(length));
    }
}

// Distractors come from the characters of the run's bank that the question line lacks; a poem that supplies
// them by itself can be asked in any bank, on any of its lines.
void CheckUsable(const PoemRecord& poem, const std::vector<std::vector<std::string>>& lines,
                 const std::string& key, Report& report) {
    const PoemDifficulty difficulty = DifficultyOf(poem);
    for (size_t q = 0; q < lines.size(); ++q) {
        const std::set<std::string> asked(lines[q].begin(), lines[q].end());
        std::set<std::string> others;
        for (const auto& line : lines)
            for (const std::string& c : line)
                if (!asked.contains(c)) others.insert(c);
        const int needed = TileCount(difficulty) - BlankCount(lines[q].size());
        if (BlankCount(lines[q].size()) < 1)
            report.Fail(kPoems, key, "line " + std::to_string(q + 1) + " is too short to have a blank");
        else if (static_cast<int>(others.size()) < needed)
            report.Fail(kPoems, key,
                        "asking line " + std::to_string(q + 1) + " leaves " + std::to_string(others.size()) +
                            " other characters for the " + std::to_string(needed) + " distractors of " +
                            Name(difficulty) + " level");
    }
}

} // namespace

void CheckPoemBank(const PoemBank& bank, Report& report) {
    if (bank.Poems().empty()) report.Fail(kPoems, "the bank holds no poem");
    std::map<std::string, std::string> byTitle;     // title and author to origin
    std::map<std::string, std::string> byFirstLine; // first line to origin
    for (const PoemRecord& poem : bank.Poems()) {
        const std::string key = poem.origin + " " + poem.title;
        if (poem.title.empty()) report.Fail(kPoems, key, "the title is empty");
        if (poem.author.empty()) report.Fail(kPoems, key, "the author is empty");
        if (poem.dynasty != "唐" && poem.dynasty != "宋")
            report.Fail(kPoems, key, "dynasty \"" + poem.dynasty + "\" is not 唐 or 宋");

        const auto [title, newTitle] = byTitle.emplace(poem.title + "\t" + poem.author, poem.origin);
        if (!newTitle)
            report.Fail(kPoems, key, poem.title + " by " + poem.author + " is already at " + title->second);
        if (!poem.lines.empty()) {
            const auto [first, newFirst] = byFirstLine.emplace(poem.lines.front(), poem.origin);
            if (!newFirst)
                report.Fail(kPoems, key,
                            "the first line " + poem.lines.front() + " is already at " + first->second);
        }

        std::vector<std::vector<std::string>> lines;
        if (!SplitLines(poem, key, lines, report)) continue;
        CheckShape(lines, key, report);
        CheckUsable(poem, lines, key, report);
    }
}

} // namespace tools
