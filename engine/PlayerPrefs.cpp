#include "engine/PlayerPrefs.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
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
    loaded_ = true;
    auto text = ReadFile(file_);
    if (!text) return; // a first run
    try {
        json doc = json::parse(*text);
        if (!doc.is_object()) throw std::runtime_error("not an object");
        std::map<std::string, Value> loaded;
        for (auto& [key, v] : doc.items()) {
            if (v.is_number_integer())
                loaded[key] = v.get<int>();
            else if (v.is_number())
                loaded[key] = v.get<float>();
            else if (v.is_string())
                loaded[key] = v.get<std::string>();
            else
                throw std::runtime_error("value of " + key + " is neither a number nor a text");
        }
        values_ = std::move(loaded);
    } catch (const std::exception& e) {
        auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
        fs::path aside = file_;
        aside += ".damaged-" + std::to_string(stamp);
        std::error_code ec;
        fs::rename(file_, aside, ec);
        damaged_ = aside;
        LogError("preferences file " + file_.string() + " is damaged (" + e.what() + "); kept aside as " +
                 aside.string() + ", starting with empty preferences");
    }
}

bool PlayerPrefs::Write() {
    EnsureLoaded();
    json doc = json::object();
    for (auto& [key, v] : values_)
        std::visit([&](auto& x) { doc[key] = x; }, v);
    return WriteFileAtomic(file_, doc.dump());
}

bool WriteFileAtomic(const fs::path& path, const std::string& text) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    fs::path tmp = path;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        LogError("cannot write " + tmp.string() + ": " + std::strerror(errno));
        return false;
    }
    const char* p = text.data();
    size_t left = text.size();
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
    int dir =
        ::open(path.has_parent_path() ? path.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace engine
