#include "tools/wordinfo_build/IdiomList.h"

#include "tools/common/DataError.h"
#include "tools/common/LazyTable.h"
#include "tools/common/TextRules.h"

#include <algorithm>
#include <map>

namespace tools {
namespace {

std::string Trim(std::string_view s) {
    const size_t begin = s.find_first_not_of(' ');
    if (begin == std::string_view::npos) return {};
    return std::string(s.substr(begin, s.find_last_not_of(' ') - begin + 1));
}

std::vector<std::string> SplitTabs(std::string_view line) {
    std::vector<std::string> fields;
    for (size_t at = 0;;) {
        const size_t tab = line.find('\t', at);
        fields.push_back(Trim(line.substr(at, tab == std::string_view::npos ? tab : tab - at)));
        if (tab == std::string_view::npos) return fields;
        at = tab + 1;
    }
}

void ReadFile(const std::filesystem::path& path, IdiomList& list) {
    const std::string text = ReadTextFile(path);
    size_t lineNumber = 0;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + at, end - at);
        at = end + 1;
        ++lineNumber;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;

        const std::string origin = path.filename().string() + ":" + std::to_string(lineNumber);
        const std::vector<std::string> fields = SplitTabs(line);
        if (fields.size() < 3 || fields.size() > 4) {
            list.problems.push_back(origin + ": expected 3 or 4 TAB-separated fields, found " +
                                    std::to_string(fields.size()));
            continue;
        }
        WordInfo info{fields[1], fields[0], fields.size() == 4 ? fields[3] : "", fields[2]};
        std::vector<std::string> problems;
        if (const auto problem = IdiomProblem(info.word))
            problems.push_back("idiom \"" + info.word + "\" " + *problem);
        if (const auto problem = ReadingProblem(info.pron))
            problems.push_back("reading \"" + info.pron + "\" " + *problem);
        if (info.expl.empty()) problems.push_back("the meaning is empty");
        for (const std::string& problem : problems)
            list.problems.push_back(origin + ": " + problem);
        if (problems.empty()) list.lines.push_back({std::move(info), origin});
    }
}

} // namespace

IdiomList ReadIdiomFolder(const std::filesystem::path& folder) {
    if (!std::filesystem::is_directory(folder)) throw DataError(folder.string() + " is not a folder");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".tsv") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) throw DataError("no .tsv files in " + folder.string());
    IdiomList list;
    for (const auto& file : files)
        ReadFile(file, list);
    return list;
}

MergedIdioms MergeIdioms(const std::vector<IdiomLine>& lines) {
    MergedIdioms merged;
    std::map<std::string, const IdiomLine*> first;
    for (const IdiomLine& line : lines) {
        const auto [it, added] = first.emplace(line.info.word, &line);
        if (added) continue;
        ++merged.repeats;
        const WordInfo& kept = it->second->info;
        if (kept.pron != line.info.pron || kept.expl != line.info.expl || kept.source != line.info.source)
            merged.warnings.push_back(line.origin + ": " + line.info.word + " repeats " + it->second->origin +
                                      " with other text; keeping " + it->second->origin);
    }
    for (const auto& [word, line] : first)
        merged.infos.push_back(line->info);
    return merged;
}

} // namespace tools
