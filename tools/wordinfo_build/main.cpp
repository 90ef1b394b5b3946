// wordinfo_build IDIOM_FOLDER OUTPUT: writes wordInfo.json from the idiom list.

#include "tools/common/DataError.h"
#include "tools/common/LazyTable.h"
#include "tools/wordinfo_build/IdiomList.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: wordinfo_build IDIOM_FOLDER OUTPUT_JSON\n");
        return 2;
    }
    try {
        const tools::IdiomList list = tools::ReadIdiomFolder(argv[1]);
        if (!list.problems.empty()) {
            for (const std::string& problem : list.problems)
                std::fprintf(stderr, "%s\n", problem.c_str());
            std::fprintf(stderr, "wordinfo_build: %zu problem(s), nothing written\n", list.problems.size());
            return 1;
        }
        const tools::MergedIdioms merged = tools::MergeIdioms(list.lines);
        for (const std::string& warning : merged.warnings)
            std::fprintf(stderr, "warning: %s\n", warning.c_str());

        std::vector<tools::LazyEntry> entries;
        entries.reserve(merged.infos.size());
        for (const tools::WordInfo& info : merged.infos)
            entries.push_back({info.word, tools::ToRecordText(info)});
        tools::WriteTextFile(argv[2], tools::FormatLazyTable(entries));
        std::printf("wordinfo_build: %zu idioms from %zu lines (%d repeats dropped) -> %s\n", entries.size(),
                    list.lines.size(), merged.repeats, argv[2]);
    } catch (const tools::DataError& e) {
        std::fprintf(stderr, "wordinfo_build: %s\n", e.what());
        return 1;
    }
    return 0;
}
