#include "game/app/assets/Versions.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/app/assets/Utility.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace game {

namespace fs = std::filesystem;

namespace {

struct Record {
    std::map<std::string, std::string> data;
};

} // namespace

std::optional<std::string> ReadSmallFile(const std::string& path, size_t maxBytes) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec) return std::nullopt;
    if (size > maxBytes) {
        engine::LogError(path + " is " + std::to_string(size) + " bytes, far more than it should be");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) return std::nullopt;
    return text.str();
}

bool ReplaceFile(const std::string& path, std::string_view text) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    const std::string temp = path + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        if (!out) {
            engine::LogError("cannot write " + temp);
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        engine::LogError("cannot replace " + path + ": " + ec.message());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

std::map<std::string, std::string>& Versions::data() {
    return engine::Runtime::Current().Singleton<Record>().data;
}

std::string Versions::FilePath() {
    return Utility::updatePath() + std::string(versionFile);
}

void Versions::Load() {
    auto& d = data();
    d.clear();
    auto text = ReadSmallFile(FilePath(), kMaxFileBytes);
    if (!text) return;
    std::istringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto split = line.find(splitKey);
        if (line.empty() || split == std::string::npos) continue;
        d[line.substr(0, split)] = line.substr(split + splitKey.size());
    }
}

bool Versions::Save() {
    std::string text;
    for (const auto& [key, version] : data())
        text += key + std::string(splitKey) + version + "\n";
    return ReplaceFile(FilePath(), text);
}

std::optional<std::string> Versions::Get(const std::string& key) {
    auto& d = data();
    auto it = d.find(key);
    if (it == d.end()) return std::nullopt;
    return it->second;
}

void Versions::Set(const std::string& key, const std::string& version) {
    data()[key] = version;
}

void Versions::Remove(const std::string& key) {
    data().erase(key);
}

void Versions::Clear() {
    data().clear();
}

} // namespace game
