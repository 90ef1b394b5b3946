#pragma once
// The records of the two lazily parsed tables, as the game reads them; fields in the game's order, which is
// the order their JSON text is written in.

#include <string>
#include <string_view>
#include <vector>

namespace tools {

// wordInfo.json, keyed by the idiom.
struct WordInfo {
    std::string pron; // pinyin, one syllable per character, single spaces
    std::string word;
    std::string source; // empty when not known
    std::string expl;
};

// first.json, keyed by the level number.
struct LevelRecord {
    std::vector<std::string> word; // one character per cell
    std::vector<int> barrier;      // indices of locked cells
    std::vector<std::string> idiom;
    std::vector<int> posx;   // column, 0 left
    std::vector<int> posy;   // row, 0 bottom
    std::vector<int> answer; // indices of hidden cells
    int id = 0;
    std::string name;
    std::string headImg;
};

// Compact JSON, non-ASCII as UTF-8.
std::string ToRecordText(const WordInfo& info);
std::string ToRecordText(const LevelRecord& level);

// Strict: every field present with its type and nothing else, so a misspelt member cannot go unnoticed (the
// game would just leave the field empty). Throw DataError.
WordInfo ParseWordInfo(std::string_view text);
LevelRecord ParseLevelRecord(std::string_view text);

} // namespace tools
