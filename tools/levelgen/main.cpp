// levelgen WORDINFO_JSON OUTPUT_JSON [--levels N] [--seed S]: writes first.json. The same input and options
// give the same file.

#include "tools/common/DataError.h"
#include "tools/common/LazyTable.h"
#include "tools/levelgen/LevelGenerator.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

// Per band of 50 levels: mean idioms, hidden and locked cells, for the run's log.
void PrintRamp(const std::vector<tools::LevelRecord>& levels) {
    constexpr int kBand = 50;
    for (size_t from = 0; from < levels.size(); from += kBand) {
        const size_t to = std::min(levels.size(), from + kBand);
        double idioms = 0, hidden = 0, locked = 0;
        for (size_t i = from; i < to; ++i) {
            idioms += static_cast<double>(levels[i].idiom.size());
            hidden += static_cast<double>(levels[i].answer.size());
            locked += static_cast<double>(levels[i].barrier.size());
        }
        const double n = static_cast<double>(to - from);
        std::printf("  levels %3zu-%3zu: %.1f idioms, %.1f hidden, %.1f locked\n", from + 1, to, idioms / n,
                    hidden / n, locked / n);
    }
    std::map<std::string, int> uses;
    for (const auto& level : levels) {
        for (const auto& idiom : level.idiom)
            ++uses[idiom];
    }
    std::map<int, int> byCount;
    for (const auto& [idiom, n] : uses)
        ++byCount[n];
    std::printf("  distinct idioms used: %zu;", uses.size());
    for (const auto& [n, idioms] : byCount)
        std::printf(" %d idioms used %dx;", idioms, n);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
    tools::GeneratorOptions options;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--levels" || arg == "--seed") && i + 1 < argc) {
            const unsigned long long value = std::strtoull(argv[++i], nullptr, 10);
            if (arg == "--levels")
                options.levelCount = static_cast<int>(value);
            else
                options.seed = value;
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.size() != 2 || options.levelCount < 1) {
        std::fprintf(stderr, "usage: levelgen WORDINFO_JSON OUTPUT_JSON [--levels N] [--seed S]\n");
        return 2;
    }
    try {
        std::vector<std::string> idioms;
        for (const auto& entry : tools::ParseLazyTable(tools::ReadTextFile(paths[0])))
            idioms.push_back(entry.key);

        const std::vector<tools::LevelRecord> levels = tools::GenerateLevels(idioms, options);
        std::vector<tools::LazyEntry> entries;
        for (const auto& level : levels)
            entries.push_back({std::to_string(level.id), tools::ToRecordText(level)});
        tools::WriteTextFile(paths[1], tools::FormatLazyTable(entries));
        std::printf("levelgen: %zu levels from %zu idioms (seed %llu) -> %s\n", levels.size(), idioms.size(),
                    static_cast<unsigned long long>(options.seed), paths[1].c_str());
        PrintRamp(levels);
    } catch (const tools::DataError& e) {
        std::fprintf(stderr, "levelgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
