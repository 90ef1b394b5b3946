// datacheck PATH...: checks packaged tables. A folder stands for every table the checker knows in it; a file
// is checked as the table its name says. Exits 1 on any problem.

#include "tools/common/DataError.h"
#include "tools/common/LazyTable.h"
#include "tools/datacheck/TableChecks.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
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
    if (argc < 2) {
        std::fprintf(stderr, "usage: datacheck CONFIG_FOLDER | TABLE_FILE...\n");
        return 2;
    }
    tools::Report report;
    std::map<std::string_view, fs::path> files; // by table name
    for (int i = 1; i < argc; ++i) {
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

    if (!report.Ok()) {
        for (const std::string& problem : report.Problems())
            std::fprintf(stderr, "%s\n", problem.c_str());
        std::fprintf(stderr, "datacheck: %zu problem(s)\n", report.Problems().size());
        return 1;
    }
    std::string summary;
    for (const std::string& note : context.summary)
        summary += (summary.empty() ? "" : ", ") + note;
    std::printf("datacheck: ok (%s)\n", summary.c_str());
    return 0;
}
