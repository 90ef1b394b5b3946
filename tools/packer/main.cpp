// packer <source root> <output folder>
// Packs <source root>/Assets into bundle files and their index in <output folder>.

#include "engine/Log.h"
#include "engine/assets/AssetPacker.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: packer <source root> <output folder>\n");
        return 2;
    }
    engine::Logger::Get().SetConsoleLevel(engine::LogLevel::Warning);
    auto result = engine::PackAssets(argv[1], argv[2]);
    if (!result) return 1;
    std::printf("packed %zu files into %zu bundles in %s\n", result->files, result->bundles.size(), argv[2]);
    return 0;
}
