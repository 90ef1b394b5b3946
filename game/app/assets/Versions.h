#pragma once
// The record of downloads in progress: for each file being written (its full path), the version
// its bytes belong to, kept in "download.txt" in the update folder as "path=version" lines. A
// partial file resumes only while its recorded version is the one wanted. The record lives in a
// runtime singleton, so every test starts with an empty one.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class Versions {
public:
    static constexpr std::string_view versionFile = "download.txt";
    static constexpr std::string_view splitKey = "=";
    // A longer file is damage, not a record of ours; it is read as empty.
    static constexpr size_t kMaxFileBytes = size_t{1} << 20;

    static std::map<std::string, std::string>& data();

    static void Load();
    // Replaces the file; false (logged) when it cannot be written.
    static bool Save();
    static std::optional<std::string> Get(const std::string& key);
    static void Set(const std::string& key, const std::string& version);
    static void Remove(const std::string& key);
    static void Clear();

    static std::string FilePath();
};

// The whole of a small text file; none when missing, unreadable or longer than `maxBytes`.
std::optional<std::string> ReadSmallFile(const std::string& path, size_t maxBytes);
// Writes the text beside the file and renames it over, so a cut write leaves the old file.
bool ReplaceFile(const std::string& path, std::string_view text);

} // namespace game
