/*
 * Keeps typed values in a map that is filled from a JSON file on first use and written back as a
 * whole by Write. Lookups and changes call EnsureLoaded first, so a late load cannot wipe out a
 * change made before it. Loading leaves the file's values, an empty store, or an empty store that
 * refuses to be written. The free functions do the disk work: a bounded read, a move out of the
 * way, and a replacement through a temporary file.
 */
#include "engine/PlayerPrefs.h"

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

PlayerPrefs::PlayerPrefs(fs::path file) : file_(std::move(file)) {}

PlayerPrefs& PlayerPrefs::Get() {
    return Runtime::Current().prefs();
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
    auto* v = Get().Find(key);
    // A key held under another type counts as absent: after SetInt("n", 3), GetString("n", "x")
    // gives "x".
    if (auto* s = v ? std::get_if<std::string>(v) : nullptr) return *s;
    return fallback;
}

int PlayerPrefs::GetInt(const std::string& key, int fallback) {
    auto* v = Get().Find(key);
    if (auto* i = v ? std::get_if<int>(v) : nullptr) return *i;
    return fallback;
}

float PlayerPrefs::GetFloat(const std::string& key, float fallback) {
    auto* v = Get().Find(key);
    if (auto* f = v ? std::get_if<float>(v) : nullptr) return *f;
    return fallback;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return Get().Find(key) != nullptr;
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    Get().Erase(key);
}
void PlayerPrefs::DeleteAll() {
    Get().Clear();
}

void PlayerPrefs::Set(const std::string& key, Value value) {
    EnsureLoaded();
    values_[key] = std::move(value);
}

const PlayerPrefs::Value* PlayerPrefs::Find(const std::string& key) {
    EnsureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void PlayerPrefs::Erase(const std::string& key) {
    EnsureLoaded();
    values_.erase(key);
}

void PlayerPrefs::Clear() {
    EnsureLoaded();
    values_.clear();
}

void PlayerPrefs::EnsureLoaded() {
    if (loaded_) return;
    // Set before the read, so a failed load is not repeated and the file is set aside at most
    // once.
    loaded_ = true;
    FileText read = ReadFileText(file_, kMaxFileBytes);
    if (read.missing) return; // a first run
    std::string why = read.error;
    if (read.text) {
        try {
            json doc = ParseJsonText<json>(*read.text);
            if (!doc.is_object()) throw std::runtime_error("not an object");
            // Filled apart from values_, so a bad entry halfway through leaves the store empty
            // instead of half loaded.
            std::map<std::string, Value> loaded;
            for (auto& [key, v] : doc.items()) {
                // Tested before is_number, which is true for integers too. 3 loads as an int and
                // 3.0 as a float, and the getters depend on that difference.
                if (v.is_number_integer()) {
                    auto i = JsonNumber<int>(v);
                    if (!i) throw std::runtime_error("value of " + key + " is out of range");
                    loaded[key] = *i;
                } else if (v.is_number()) {
                    auto f = JsonNumber<float>(v);
                    if (!f) throw std::runtime_error("value of " + key + " is out of range");
                    loaded[key] = *f;
                } else if (v.is_string()) {
                    loaded[key] = v.get<std::string>();
                } else {
                    throw std::runtime_error("value of " + key + " is neither a number nor a text");
                }
            }
            values_ = std::move(loaded);
            return;
        } catch (const std::exception& e) {
            why = e.what();
        }
    }
    // Reached both when the file could not be read and when its content was rejected; `why` holds
    // the reason of whichever happened.
    damaged_ = SetFileAside(file_, "preferences file", why);
    if (damaged_)
        LogError("starting with empty preferences");
    else
        refuseSave_ = true;
}

bool PlayerPrefs::Write() {
    // Needed even if nothing was read yet: a bare Save would otherwise replace the stored values
    // with an empty map, and refuseSave_ would not be known.
    EnsureLoaded();
    if (refuseSave_) {
        LogError("preferences not saved: " + file_.string() + " could not be set aside and is kept as it is");
        return false;
    }
    // An explicit object, because an empty store would otherwise be dumped as null, which the
    // loader rejects.
    json doc = json::object();
    for (auto& [key, v] : values_)
        std::visit([&](auto& x) { doc[key] = x; }, v);
    return WriteFileAtomic(file_, doc.dump());
}

std::optional<fs::path> SetFileAside(const fs::path& file, std::string_view what, std::string_view why) {
    auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    // Appending to the full path keeps the moved file in the same folder, so the rename stays
    // within one file system.
    fs::path aside = file;
    aside += ".damaged-" + std::to_string(stamp);
    std::error_code ec;
    fs::rename(file, aside, ec);
    std::string head = std::string(what) + " " + file.string() + " is damaged (" + std::string(why) + ")";
    if (ec) {
        LogError(head + " and cannot be set aside (" + ec.message() + "); it is left as it is, and nothing is " +
                 "written in its place");
        return std::nullopt;
    }
    LogError(head + "; kept aside as " + aside.string());
    return aside;
}

bool WriteFileAtomic(const fs::path& path, const std::string& text) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    // The temporary file sits beside its target because rename replaces a file atomically only
    // within one file system.
    fs::path tmp = path;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        LogError("cannot write " + tmp.string() + ": " + std::strerror(errno));
        return false;
    }
    const char* p = text.data();
    size_t left = text.size();
    // write may take only part of the data, so the loop goes on from where it stopped; a call
    // interrupted by a signal is simply repeated.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            LogError("cannot write " + tmp.string() + ": " + std::strerror(errno));
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a power loss could leave the final name
    // on an incomplete file.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        LogError("cannot flush " + tmp.string() + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        LogError("cannot replace " + path.string() + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // Syncing the folder makes the rename itself durable. The new file is already in place by now,
    // so a folder that cannot be opened does not count as a failure.
    int dir =
        ::open(path.has_parent_path() ? path.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// Drops the reason, so callers that must tell a missing file from an unreadable one need
// ReadFileText.
std::optional<std::string> ReadFile(const fs::path& path, uint64_t maxBytes) {
    return ReadFileText(path, maxBytes).text;
}

FileText ReadFileText(const fs::path& path, uint64_t maxBytes) {
    FileText out;
    // Non-blocking, so that a pipe put in a file's place does not hold the start.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist
        // either.
        out.missing = errno == ENOENT || errno == ENOTDIR;
        out.error = std::string("cannot be opened: ") + std::strerror(errno);
        return out;
    }
    struct stat info {};
    // Checked on the open descriptor, not on the path, so the file examined is the one that is
    // read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        out.error = "cannot be read: it is not a regular file";
        ::close(fd);
        return out;
    }
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        out.error = "cannot be read: it is too large (" + std::to_string(info.st_size) + " bytes, at most " +
                    std::to_string(maxBytes) + ")";
        ::close(fd);
        return out;
    }
    std::string text;
    text.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        // st_size was only a snapshot, so the limit is tested again on each pass. Exactly maxBytes
        // is accepted, and the text can overshoot by at most one buffer before the read is
        // refused.
        if (text.size() > maxBytes) {
            // It grew while it was read.
            out.error = "cannot be read: it grew past " + std::to_string(maxBytes) + " bytes";
            ::close(fd);
            return out;
        }
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.error = std::string("cannot be read: ") + std::strerror(errno);
            ::close(fd);
            return out;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    out.text = std::move(text);
    return out;
}

} // namespace engine
