#pragma once
// The checks of the packaged tables under Assets/Res/Configs. Each table registers one entry in
// TableChecks(); a new table gets its checks by adding an entry there.

#include "tools/datacheck/Report.h"

#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

struct LevelRecord;
class PoemBank;

// The highest caps of upgrade.json.
struct LadderTops {
    int hero = 0;
    int house = 0;
    int draws = 0;
    int firstDrawLevel = 0; // the first level with a draw allowed; 0 when none is
};

// What the checks of one run share: tables checked earlier leave here what later ones refer to.
struct CheckContext {
    explicit CheckContext(Report& r) : report(r) {}

    Report& report;
    std::set<std::string, std::less<>> idioms; // keys of wordInfo.json
    std::vector<std::string> summary;          // one short note a checked table
    int levels = 0;                            // levels in first.json
    LadderTops ladder;
    std::map<int, int> retainerWeights; // wife.json: id to draw weight
    const PoemBank* poemBank = nullptr; // when given, poem.json must be what poem_build makes of it
};

struct TableCheck {
    std::string_view file;               // name under Assets/Res/Configs
    bool required;                       // a config folder without it fails
    std::vector<std::string_view> needs; // tables whose checks fill the context first
    void (*check)(std::string_view text, CheckContext& context);
};

// In check order: a table after the ones it needs.
std::span<const TableCheck> TableChecks();

// The record checks, open to tests. idioms: the idioms wordInfo.json holds.
void CheckWordInfoRecord(std::string_view key, std::string_view text, Report& report);
void CheckLevelRecord(std::string_view key, std::string_view text,
                      const std::set<std::string, std::less<>>& idioms, Report& report);
// Level 1 carries the first-play guide: 万马奔腾 with 腾 hidden, and 腾's cell selected when the level
// starts.
void CheckFirstLevel(const LevelRecord& level, Report& report);
// A packaged level starts at the column and row that put it in the middle of the board's band.
void CheckLevelCentred(std::string_view key, std::string_view text, Report& report);

} // namespace tools
