#include "tools/common/PoemBank.h"

#include "tools/common/DataError.h"
#include "tools/common/LazyTable.h"
#include "tools/common/TextRules.h"

#include <algorithm>
#include <array>
#include <random>

namespace tools {
namespace {

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (size_t at = 0;;) {
        const size_t end = text.find(separator, at);
        parts.emplace_back(text.substr(at, end == std::string_view::npos ? end : end - at));
        if (end == std::string_view::npos) return parts;
        at = end + 1;
    }
}

size_t Chars(std::string_view line) {
    const auto chars = SplitUtf8(line);
    return chars ? chars->size() : line.size();
}

} // namespace

PoemDifficulty DifficultyOf(const PoemRecord& poem) {
    int points = 0;
    if (poem.lines.size() > 4)
        points = 2;
    else if (!poem.lines.empty() && Chars(poem.lines.front()) >= 7)
        points = 1;
    points += poem.tier >= 2 ? 1 : 0;
    return points <= 1 ? PoemDifficulty::Easy : points == 2 ? PoemDifficulty::Normal : PoemDifficulty::Hard;
}

std::string EntryText(const PoemRecord& poem) {
    std::string entry;
    for (const std::string& line : poem.lines)
        entry += (entry.empty() ? "" : ",") + line;
    return entry;
}

int TileCount(PoemDifficulty difficulty) {
    static constexpr std::array<int, 3> kTiles{10, 12, 15};
    return kTiles[static_cast<size_t>(difficulty)];
}

int BlankCount(size_t lineChars) {
    if (lineChars == 0) return 0;
    const size_t given = std::max<size_t>(lineChars, 4) - 3;
    return static_cast<int>(lineChars - std::min(given, lineChars));
}

PoemDifficulty LevelDifficulty(int levelNumber) {
    return levelNumber < 10   ? PoemDifficulty::Easy
           : levelNumber < 15 ? PoemDifficulty::Normal
                              : PoemDifficulty::Hard;
}

PoemBank PoemBank::Parse(std::string_view text, std::string_view fileName) {
    PoemBank bank;
    size_t lineNumber = 0;
    for (std::string_view line : Split(text, '\n')) {
        ++lineNumber;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty() || line.starts_with('#')) continue;
        const std::string origin = std::string(fileName) + ":" + std::to_string(lineNumber);
        const std::vector<std::string> fields = Split(line, '\t');
        if (fields.size() != 5)
            throw DataError(
                origin + ": expected 5 TAB-separated fields (title, author, dynasty, tier, lines), found " +
                std::to_string(fields.size()));
        if (fields[3] != "1" && fields[3] != "2")
            throw DataError(origin + ": tier \"" + fields[3] + "\" is not 1 or 2");
        bank.poems_.push_back(
            {fields[0], fields[1], fields[2], fields[3] == "1" ? 1 : 2, Split(fields[4], ','), origin});
    }
    return bank;
}

PoemBank PoemBank::ReadFolder(const std::filesystem::path& folder) {
    if (!std::filesystem::is_directory(folder)) throw DataError(folder.string() + " is not a folder");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".tsv") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) throw DataError("no .tsv files in " + folder.string());
    PoemBank bank;
    for (const auto& file : files) {
        PoemBank part = Parse(ReadTextFile(file), file.filename().string());
        bank.poems_.insert(bank.poems_.end(), std::make_move_iterator(part.poems_.begin()),
                           std::make_move_iterator(part.poems_.end()));
    }
    return bank;
}

std::vector<std::string> PoemBank::Entries(PoemDifficulty difficulty) const {
    std::vector<std::string> entries;
    for (const PoemRecord& poem : poems_) {
        if (DifficultyOf(poem) == difficulty) entries.push_back(EntryText(poem));
    }
    return entries;
}

std::vector<std::string> PoemBank::RunBank(size_t levels, uint32_t seed) const {
    // Our own shuffle over the engine's raw output, so a seed deals the same run with every standard library.
    std::mt19937 random(seed);
    std::array<std::vector<std::string>, 3> decks;
    for (size_t d = 0; d < decks.size(); ++d) {
        decks[d] = Entries(static_cast<PoemDifficulty>(d));
        for (size_t i = decks[d].size(); i > 1; --i)
            std::swap(decks[d][i - 1], decks[d][random() % i]);
    }
    std::vector<std::string> run;
    std::array<size_t, 3> dealt{};
    for (size_t n = 1; n <= levels; ++n) {
        const auto d = static_cast<size_t>(LevelDifficulty(static_cast<int>(std::min<size_t>(n, 1000))));
        if (dealt[d] == decks[d].size()) break;
        run.push_back(decks[d][dealt[d]++]);
    }
    return run;
}

} // namespace tools
