#pragma once
// What several benchmark programs need: a runtime with folders of its own, and project files.

#include "engine/Runtime.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace bench {

inline engine::RuntimeOptions Options(const std::string& name) {
    engine::RuntimeOptions o;
    o.dataDir = std::filesystem::temp_directory_path() / name;
    o.cacheDir = o.dataDir / "cache";
    return o;
}

// The text of a file of the project tree, "" when missing.
inline std::string ReadProjectFile(const std::string& path) {
    std::ifstream in(std::filesystem::path(IC_PROJECT_ROOT) / path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string ReadLevels() {
    return ReadProjectFile("Assets/Res/Configs/first.json");
}

} // namespace bench
