#pragma once
// Our bank of classical poems (data/poems/*.tsv), from which poem.json is made and the fake game server deals
// the bank of a poem run. One poem a line, TAB-separated: title, author, dynasty, tier, and the poem's lines
// joined by ASCII commas (the form a run's bank carries them in). Blank lines and lines starting with '#' are
// left out. See data/poems/README.md for the tier and the difficulty rule.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// The poem game's difficulties, in its order (easy 0, normal 1, hard 2).
enum class PoemDifficulty { Easy = 0, Normal = 1, Hard = 2 };

struct PoemRecord {
    std::string title;
    std::string author;
    std::string dynasty;
    int tier = 1;                   // our own grading: 1 known to nearly everyone, 2 well known
    std::vector<std::string> lines; // as the entry splits at ","; one UTF-16 unit is one cell in the game
    std::string origin;             // file:line, for messages
};

// Our grading: a five-character quatrain counts 0, a seven-character quatrain 1, regulated verse (more than
// four lines) 2; tier 2 adds 1. Up to 1 is easy, 2 normal, 3 hard.
PoemDifficulty DifficultyOf(const PoemRecord& poem);

// The lines joined by "," as a run's bank holds the poem.
std::string EntryText(const PoemRecord& poem);

// The generator's counts: answer tiles of a level (easy 10, normal 12, hard 15), and the blanks of a question
// line of n characters (all but max(n - 3, 1) are blank: 3 from 4 characters on, 2 for 3, 1 for 2, 0 below).
int TileCount(PoemDifficulty difficulty);
int BlankCount(size_t lineChars);

// The difficulty the game gives level number n (1 for the first): below 10 easy, below 15 normal, else hard.
PoemDifficulty LevelDifficulty(int levelNumber);

class PoemBank {
public:
    // Every *.tsv of the folder in file name order, poems in file order. Throws DataError when the folder
    // holds no .tsv, a file cannot be read or a line is not five fields with a tier of 1 or 2. Content (line
    // lengths, characters, repeats) is left to the data check.
    static PoemBank ReadFolder(const std::filesystem::path& folder);
    // One file's text; fileName names it in messages and origins.
    static PoemBank Parse(std::string_view text, std::string_view fileName);

    const std::vector<PoemRecord>& Poems() const { return poems_; }

    // Entries of one difficulty in bank order: the arrays of poem.json.
    std::vector<std::string> Entries(PoemDifficulty difficulty) const;

    // A run's bank as the start reply's "poems": for each level number 1..levels, a poem of the difficulty
    // the game gives that level, drawn without repetition in an order the seed fixes. Shorter when a
    // difficulty runs out of poems.
    std::vector<std::string> RunBank(size_t levels, uint32_t seed) const;

private:
    std::vector<PoemRecord> poems_;
};

} // namespace tools
