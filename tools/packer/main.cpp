// packer [--platform NAME] [--review FOLDER] <source root> <packaged folder>
//   Packs <source root>/Assets into <packaged folder>/AssetBundles/<platform>/: the bundles, the
//   platform's bundle manifest and the manifest asset, as a release ships them (no review
//   showcase). With --review, also the review pack, showcases included, into FOLDER.
// packer --flat <source root> <output folder>
//   The flat layout instead: "<bundle>.bundle" files and index.json.

#include "engine/Log.h"
#include "engine/assets/AssetPacker.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: packer [--platform NAME] [--review FOLDER] <source root> <packaged folder>\n"
                         "       packer --flat <source root> <output folder>\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string platform(engine::kDefaultBundlePlatform);
    std::string review;
    bool flat = false;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--flat") {
            flat = true;
        } else if (a == "--platform") {
            if (++i >= argc) return Usage();
            platform = argv[i];
        } else if (a == "--review") {
            if (++i >= argc) return Usage();
            review = argv[i];
        } else if (!a.empty() && a[0] == '-') {
            return Usage();
        } else {
            args.push_back(a);
        }
    }
    if (args.size() != 2 || (flat && !review.empty())) return Usage();
    engine::Logger::Get().SetConsoleLevel(engine::LogLevel::Warning);
    auto result = flat ? engine::PackAssets(args[0], args[1])
                       : engine::PackPackaged(args[0], args[1], platform, review);
    if (!result) return 1;
    std::printf("packed %zu files into %zu bundles in %s\n", result->files, result->bundles.size(),
                args[1].c_str());
    for (auto& [bundle, deps] : result->dependencies) {
        if (deps.empty()) continue;
        std::string line;
        for (auto& d : deps)
            line += " " + d;
        std::printf("  %s needs%s\n", bundle.c_str(), line.c_str());
    }
    return 0;
}
