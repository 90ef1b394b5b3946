#pragma once
// The file formats of the tables. Tables the game parses lazily (first.json, wordInfo.json): one JSON object
// whose member values are strings holding each record's JSON text, parsed only when the game looks the key
// up.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

struct LazyEntry {
    std::string key;
    std::string text; // the record's JSON text
};

// Members in file order. Throws DataError when the text is no such table, a member value is not a string or a
// key comes twice (the game would silently keep only one of them).
std::vector<LazyEntry> ParseLazyTable(std::string_view fileText);

// Tables the game parses whole into a map (upgrade.json, wife.json, ...): one JSON object whose member values
// are the records as objects. Members in file order, each record as its compact JSON text, for the strict
// record parsers. Throws DataError as ParseLazyTable does, and when a value is not an object.
std::vector<LazyEntry> ParseRecordTable(std::string_view fileText);

// A table that is a JSON array of records (story.json): each element as its compact JSON text.
std::vector<std::string> ParseRecordList(std::string_view fileText);

// One member a line, non-ASCII as UTF-8, so diffs of the generated tables stay readable.
std::string FormatLazyTable(const std::vector<LazyEntry>& entries);

std::string ReadTextFile(const std::filesystem::path& path);
// Writes through a temporary file and a rename, so a failed run never leaves half a table behind.
void WriteTextFile(const std::filesystem::path& path, std::string_view text);

} // namespace tools
