#pragma once
// The idiom list in data/idioms: TAB-separated lines of idiom, reading, meaning and source (may be empty).

#include "tools/common/Records.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tools {

struct IdiomLine {
    WordInfo info;
    std::string origin; // file:line, for messages
};

struct IdiomList {
    std::vector<IdiomLine> lines;
    std::vector<std::string> problems; // malformed lines; nothing is written while there are any
};

// Every *.tsv of the folder, in file name order, so "first wins" means the same on every machine.
IdiomList ReadIdiomFolder(const std::filesystem::path& folder);

struct MergedIdioms {
    std::vector<WordInfo> infos;       // one per idiom, sorted by idiom
    std::vector<std::string> warnings; // repeated idioms whose lines differ
    int repeats = 0;                   // lines dropped as repeats
};

// The first line of an idiom wins.
MergedIdioms MergeIdioms(const std::vector<IdiomLine>& lines);

} // namespace tools
