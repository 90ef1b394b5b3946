#include "tools/common/Records.h"

#include "tools/common/DataError.h"

#include <algorithm>
#include <array>
#include <limits>
#include <nlohmann/json.hpp>
#include <span>

namespace tools {
namespace {

using Json = nlohmann::ordered_json;

Json ParseObject(std::string_view text, std::span<const std::string_view> fields) {
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw DataError(std::string("record text is not valid JSON: ") + e.what());
    }
    if (!j.is_object()) throw DataError("record text is not a JSON object");
    for (const auto& [name, value] : j.items()) {
        if (std::find(fields.begin(), fields.end(), name) == fields.end())
            throw DataError("unknown member \"" + name + "\"");
    }
    for (const std::string_view name : fields) {
        if (!j.contains(name)) throw DataError("member \"" + std::string(name) + "\" is missing");
    }
    return j;
}

std::string String(const Json& j, const char* name) {
    if (!j[name].is_string()) throw DataError(std::string("member \"") + name + "\" is not a string");
    return j[name].get<std::string>();
}

bool IsInt(const Json& e) {
    if (e.is_number_unsigned()) return e.get<uint64_t>() <= uint64_t{std::numeric_limits<int>::max()};
    if (!e.is_number_integer()) return false;
    const int64_t v = e.get<int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

int Int(const Json& j, const char* name) {
    if (!IsInt(j[name])) throw DataError(std::string("member \"") + name + "\" is not an integer");
    return j[name].get<int>();
}

std::vector<int> Ints(const Json& j, const char* name) {
    const Json& a = j[name];
    if (!a.is_array() || !std::all_of(a.begin(), a.end(), IsInt))
        throw DataError(std::string("member \"") + name + "\" is not an array of integers");
    return a.get<std::vector<int>>();
}

std::vector<std::string> Strings(const Json& j, const char* name) {
    const Json& a = j[name];
    if (!a.is_array() || !std::all_of(a.begin(), a.end(), [](const Json& e) { return e.is_string(); }))
        throw DataError(std::string("member \"") + name + "\" is not an array of strings");
    return a.get<std::vector<std::string>>();
}

} // namespace

std::string ToRecordText(const WordInfo& info) {
    Json j;
    j["pron"] = info.pron;
    j["word"] = info.word;
    j["source"] = info.source;
    j["expl"] = info.expl;
    return j.dump();
}

std::string ToRecordText(const LevelRecord& level) {
    Json j;
    j["word"] = level.word;
    j["barrier"] = level.barrier;
    j["idiom"] = level.idiom;
    j["posx"] = level.posx;
    j["posy"] = level.posy;
    j["answer"] = level.answer;
    j["id"] = level.id;
    j["name"] = level.name;
    j["headImg"] = level.headImg;
    return j.dump();
}

WordInfo ParseWordInfo(std::string_view text) {
    static constexpr std::array<std::string_view, 4> kFields{"pron", "word", "source", "expl"};
    const Json j = ParseObject(text, kFields);
    return {String(j, "pron"), String(j, "word"), String(j, "source"), String(j, "expl")};
}

LevelRecord ParseLevelRecord(std::string_view text) {
    static constexpr std::array<std::string_view, 9> kFields{"word",   "barrier", "idiom", "posx",   "posy",
                                                             "answer", "id",      "name",  "headImg"};
    const Json j = ParseObject(text, kFields);
    LevelRecord level;
    level.word = Strings(j, "word");
    level.barrier = Ints(j, "barrier");
    level.idiom = Strings(j, "idiom");
    level.posx = Ints(j, "posx");
    level.posy = Ints(j, "posy");
    level.answer = Ints(j, "answer");
    level.id = Int(j, "id");
    level.name = String(j, "name");
    level.headImg = String(j, "headImg");
    return level;
}

} // namespace tools
