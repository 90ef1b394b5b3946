#include "game/poem/PoemText.h"

#include "engine/text/Utf8.h"

namespace game::PoemText {

std::vector<std::string> SplitLines(std::string_view poem) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t comma = poem.find(',', start);
        lines.emplace_back(poem.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return lines;
        start = comma + 1;
    }
}

std::vector<std::string> Characters(std::string_view line) {
    std::vector<std::string> out;
    for (char32_t cp : engine::DecodeUtf8(line)) {
        std::string one;
        engine::AppendUtf8(cp, one);
        out.push_back(std::move(one));
    }
    return out;
}

} // namespace game::PoemText
