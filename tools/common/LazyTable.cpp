#include "tools/common/LazyTable.h"

#include "tools/common/DataError.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace tools {

namespace {

using Json = nlohmann::ordered_json;

// The file's JSON object; a key that comes twice is an error, since the game would keep only one of them.
Json ParseTableObject(std::string_view fileText) {
    std::set<std::string> seen;
    std::vector<std::string> repeated;
    const auto noteKeys = [&](int depth, Json::parse_event_t event, Json& parsed) {
        if (depth == 1 && event == Json::parse_event_t::key && !seen.insert(parsed.get<std::string>()).second)
            repeated.push_back(parsed.get<std::string>());
        return true;
    };
    Json root;
    try {
        root = Json::parse(fileText.begin(), fileText.end(), noteKeys);
    } catch (const Json::parse_error& e) {
        throw DataError(std::string("not valid JSON: ") + e.what());
    }
    if (!root.is_object()) throw DataError("the table is not a JSON object");
    if (!repeated.empty()) throw DataError("key \"" + repeated.front() + "\" appears more than once");
    return root;
}

} // namespace

std::vector<LazyEntry> ParseLazyTable(std::string_view fileText) {
    const Json root = ParseTableObject(fileText);
    std::vector<LazyEntry> entries;
    entries.reserve(root.size());
    for (const auto& [key, value] : root.items()) {
        if (!value.is_string())
            throw DataError("key \"" + key + "\": the value is not a string of record text");
        entries.push_back({key, value.get<std::string>()});
    }
    return entries;
}

std::vector<LazyEntry> ParseRecordTable(std::string_view fileText) {
    const Json root = ParseTableObject(fileText);
    std::vector<LazyEntry> entries;
    entries.reserve(root.size());
    for (const auto& [key, value] : root.items()) {
        if (!value.is_object()) throw DataError("key \"" + key + "\": the value is not a record object");
        entries.push_back({key, value.dump()});
    }
    return entries;
}

std::vector<std::string> ParseRecordList(std::string_view fileText) {
    Json root;
    try {
        root = Json::parse(fileText.begin(), fileText.end());
    } catch (const Json::parse_error& e) {
        throw DataError(std::string("not valid JSON: ") + e.what());
    }
    if (!root.is_array()) throw DataError("the table is not a JSON array");
    std::vector<std::string> records;
    for (const Json& value : root)
        records.push_back(value.dump());
    return records;
}

std::string FormatLazyTable(const std::vector<LazyEntry>& entries) {
    std::string out = "{\n";
    for (size_t i = 0; i < entries.size(); ++i) {
        out += "  " + nlohmann::json(entries[i].key).dump() + ": " + nlohmann::json(entries[i].text).dump();
        out += i + 1 < entries.size() ? ",\n" : "\n";
    }
    out += "}\n";
    return out;
}

std::string ReadTextFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError("cannot open " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteTextFile(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) throw DataError("cannot write " + temporary.string());
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out.flush()) throw DataError("cannot write " + temporary.string());
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) throw DataError("cannot replace " + path.string() + ": " + error.message());
}

} // namespace tools
