#pragma once
// A poem as the server sends it: one text, its lines split at the ASCII comma; a cell is one
// character (one code point).

#include <string>
#include <string_view>
#include <vector>

namespace game::PoemText {

std::vector<std::string> SplitLines(std::string_view poem);
std::vector<std::string> Characters(std::string_view line);

} // namespace game::PoemText
