// datacheck [--poems POEM_FOLDER] PATH...: checks packaged tables. A folder stands for every table the
// checker knows in it; a file is checked as the table its name says. --poems checks our poem bank too, and
// that poem.json is made from it. Exits 1 on any problem.

#include "tools/common/DataError.h"
#include "tools/common/LazyTable.h"
#include "tools/common/PoemBank.h"
#include "tools/datacheck/PoemChecks.h"
#include "tools/datacheck/TableChecks.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

namespace fs = std::filesystem;

namespace {

const tools::TableCheck* FindCheck(std::string_view file) {
    const auto checks = tools::TableChecks();
    const auto it = std::find_if(checks.begin(), checks.end(), [&](const auto& c) { return c.file == file; });
    return it == checks.end() ? nullptr : &*it;
}

} // namespace

int main(int argc, char** argv) {
    tools::Report report;
    // Read first, since poem.json is compared with it; reported after the tables, whose checks run only on a
    // clean start.
    std::optional<tools::PoemBank> poems;
    std::string poemError;
    int first = 1;
    if (argc > 2 && std::string_view(argv[1]) == "--poems") {
        first = 3;
        try {
            poems = tools::PoemBank::ReadFolder(argv[2]);
        } catch (const tools::DataError& e) {
            poemError = e.what();
        }
    }
    if (argc <= first) {
        std::fprintf(stderr, "usage: datacheck [--poems POEM_FOLDER] CONFIG_FOLDER | TABLE_FILE...\n");
        return 2;
    }
    std::map<std::string_view, fs::path> files; // by table name
    for (int i = first; i < argc; ++i) {
        const fs::path path = argv[i];
        if (fs::is_directory(path)) {
            for (const tools::TableCheck& check : tools::TableChecks()) {
                const fs::path file = path / check.file;
                if (fs::exists(file))
                    files[check.file] = file;
                else if (check.required)
                    report.Fail(check.file, "missing from " + path.string());
            }
        } else if (const tools::TableCheck* check = FindCheck(path.filename().string())) {
            files[check->file] = path;
        } else {
            report.Fail(path.string(), "no checks known for this file");
        }
    }
    // A table checked alone still needs what it refers to, and what that refers to: take it from beside the
    // table. Needs come earlier in the check order, so walking the order backwards reaches them all.
    const auto checks = tools::TableChecks();
    for (auto check = checks.rbegin(); check != checks.rend(); ++check) {
        if (!files.contains(check->file)) continue;
        for (const std::string_view need : check->needs) {
            const fs::path beside = files[check->file].parent_path() / need;
            if (!files.contains(need) && fs::exists(beside)) files[need] = beside;
            if (!files.contains(need)) report.Fail(check->file, "needs " + std::string(need) + " beside it");
        }
    }

    tools::CheckContext context(report);
    if (poems) context.poemBank = &*poems;
    std::set<std::string_view> unreadable; // tables whose dependants would only repeat their failure
    if (report.Ok()) {
        for (const tools::TableCheck& check : tools::TableChecks()) {
            if (!files.contains(check.file)) continue;
            const auto failedNeed =
                std::find_if(check.needs.begin(), check.needs.end(),
                             [&](std::string_view need) { return unreadable.contains(need); });
            if (failedNeed != check.needs.end()) {
                report.Fail(check.file, "not checked: " + std::string(*failedNeed) + " cannot be read");
                unreadable.insert(check.file);
                continue;
            }
            try {
                check.check(tools::ReadTextFile(files[check.file]), context);
            } catch (const tools::DataError& e) {
                report.Fail(check.file, e.what());
                unreadable.insert(check.file);
            }
        }
    }

    if (!poemError.empty()) report.Fail("poems", poemError);
    if (poems) tools::CheckPoemBank(*poems, report);

    if (!report.Ok()) {
        for (const std::string& problem : report.Problems())
            std::fprintf(stderr, "%s\n", problem.c_str());
        std::fprintf(stderr, "datacheck: %zu problem(s)\n", report.Problems().size());
        return 1;
    }
    std::string summary = poems ? "poem bank " + std::to_string(poems->Poems().size()) + " poems" : "";
    for (const std::string& note : context.summary)
        summary += (summary.empty() ? "" : ", ") + note;
    std::printf("datacheck: ok (%s)\n", summary.c_str());
    return 0;
}
