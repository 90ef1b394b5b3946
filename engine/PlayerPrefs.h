#pragma once
// The device's key-value preference store of strings, integers and floats. Changes stay in
// memory until Save(), which writes the file atomically. A damaged file is set aside under a
// new name and reported, never overwritten; so is a file that exists but cannot be read, and one
// that cannot be set aside is left alone: the store then refuses to save over it.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PlayerPrefs {
public:
    explicit PlayerPrefs(std::filesystem::path file);

    // The store of the running game.
    static PlayerPrefs& Get();
    // Far more than a record, its book and its level snapshots take; a larger file is damaged.
    static constexpr uint64_t kMaxFileBytes = 4u << 20;

    static void SetString(const std::string& key, const std::string& value) { Get().Set(key, value); }
    static void SetInt(const std::string& key, int value) { Get().Set(key, value); }
    static void SetFloat(const std::string& key, float value) { Get().Set(key, value); }
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the store; false (and an error logged) when the disk refuses.
    static bool Save() { return Get().Write(); }

    using Value = std::variant<int, float, std::string>;
    void Set(const std::string& key, Value value);
    const Value* Find(const std::string& key);
    void Erase(const std::string& key);
    void Clear();
    bool Write();
    // Where a damaged file was moved, when loading found one.
    const std::optional<std::filesystem::path>& damagedFileSetAside() const { return damaged_; }
    // True when a damaged file could not be set aside, so saving would overwrite it.
    bool saveRefused() { EnsureLoaded(); return refuseSave_; }
    const std::filesystem::path& file() const { return file_; }

private:
    void EnsureLoaded();
    std::filesystem::path file_;
    bool loaded_ = false;
    std::map<std::string, Value> values_;
    std::optional<std::filesystem::path> damaged_;
    bool refuseSave_ = false;
};

// Writes `text` to `path` through a temporary file, fsync and rename: the old file or the new,
// never half of one.
bool WriteFileAtomic(const std::filesystem::path& path, const std::string& text);
// What a local file may hold unless its reader says otherwise: larger is not one of ours.
inline constexpr uint64_t kMaxLocalFileBytes = 64u << 20;

// The whole file; none when it is missing or cannot be read. Only a regular file (a link is
// followed) of at most `maxBytes` is read: a device, a pipe or a huge file is refused before any
// byte is read, and opening never waits for a writer.
std::optional<std::string> ReadFile(const std::filesystem::path& path, uint64_t maxBytes = kMaxLocalFileBytes);

// Reading a file that may not exist: a missing file is no error, one that exists and cannot be
// read is.
struct FileText {
    std::optional<std::string> text;
    bool missing = false;
    std::string error; // why an existing file could not be read
};
FileText ReadFileText(const std::filesystem::path& path, uint64_t maxBytes = kMaxLocalFileBytes);

// Moves a damaged (or unreadable) save to "<file>.damaged-<ms>" and logs where it went; none, with
// the failure logged, when it cannot be moved. `what` names the file in the log ("preferences
// file"), `why` says what is wrong with it.
std::optional<std::filesystem::path> SetFileAside(const std::filesystem::path& file, std::string_view what,
                                                  std::string_view why);

} // namespace engine
