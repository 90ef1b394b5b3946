// prefabfmt [--check] [--root DIR] PATH...
//   Rewrites the window files (.prefab) at PATH, or under it for a folder, in the window-file
//   writer's form. The project tree is DIR (default: the current folder); every file must lie
//   under its Assets/. --check writes nothing and lists the files not in that form. Exits 1 when
//   a file is not in that form (--check) or could not be rewritten.

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/assets/AssetRuntime.h"
#include "tools/prefabfmt/WindowFileFormat.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

int Usage() {
    std::fprintf(stderr, "usage: prefabfmt [--check] [--root DIR] PATH...\n");
    return 2;
}

bool ReadFile(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return static_cast<bool>(in);
}

// Written beside the old file and renamed over it, so that a failed write leaves the old one.
bool WriteFile(const fs::path& file, const std::string& text) {
    fs::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) fs::remove(temp, ec);
    return !ec;
}

} // namespace

int main(int argc, char** argv) {
    bool check = false;
    fs::path root = fs::current_path();
    std::vector<fs::path> paths;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--check") {
            check = true;
        } else if (a == "--root") {
            if (++i >= argc) return Usage();
            root = argv[i];
        } else if (!a.empty() && a[0] == '-') {
            return Usage();
        } else {
            paths.emplace_back(a);
        }
    }
    if (paths.empty()) return Usage();
    root = fs::weakly_canonical(root);

    std::vector<fs::path> files;
    for (const fs::path& p : paths) {
        std::error_code ec;
        if (fs::is_directory(p, ec)) {
            for (auto& e : fs::recursive_directory_iterator(p, ec))
                if (e.is_regular_file() && e.path().extension() == ".prefab") files.push_back(e.path());
        } else if (fs::is_regular_file(p, ec)) {
            files.push_back(p);
        } else {
            std::fprintf(stderr, "prefabfmt: no file or folder %s\n", p.string().c_str());
            return 1;
        }
    }
    std::sort(files.begin(), files.end());

    engine::Logger::Get().SetConsoleLevel(engine::LogLevel::Error);
    engine::Runtime runtime;
    prefabfmt::RegisterGameComponents();
    engine::UseFolderAssets(root);

    int rewritten = 0, unchanged = 0, failed = 0;
    for (const fs::path& file : files) {
        fs::path full = fs::weakly_canonical(file);
        fs::path rel = full.lexically_relative(root);
        std::string projectPath = rel.generic_string();
        if (rel.empty() || projectPath.starts_with("..") || !projectPath.starts_with("Assets/")) {
            std::fprintf(stderr, "prefabfmt: %s is not under %s/Assets\n", file.string().c_str(),
                         root.string().c_str());
            ++failed;
            continue;
        }
        std::string error, old;
        if (!ReadFile(full, old)) {
            std::fprintf(stderr, "prefabfmt: cannot read %s\n", full.string().c_str());
            ++failed;
            continue;
        }
        auto formatted = prefabfmt::FormatWindowFile(old, projectPath, error);
        if (!formatted) {
            std::fprintf(stderr, "prefabfmt: %s\n", error.c_str());
            ++failed;
            continue;
        }
        if (formatted->text == old) {
            ++unchanged;
        } else if (check) {
            std::printf("not in the writer's form: %s\n", projectPath.c_str());
            ++failed;
        } else if (WriteFile(full, formatted->text)) {
            std::printf("rewrote %s\n", projectPath.c_str());
            ++rewritten;
        } else {
            std::fprintf(stderr, "prefabfmt: cannot write %s\n", full.string().c_str());
            ++failed;
        }
    }
    std::printf("%zu window files: %d rewritten, %d already in form, %d %s\n", files.size(), rewritten,
                unchanged, failed, check ? "to rewrite or failing" : "failed");
    return failed ? 1 : 0;
}
