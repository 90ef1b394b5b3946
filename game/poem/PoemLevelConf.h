#pragma once
// One generated level: the poem's lines, the question line, its given cells and the answer tiles.

#include <string>
#include <vector>

namespace game {

struct PoemLevelConf {
    std::vector<std::string> poem;        // the lines, in order
    int idxQuestion = 0;                  // the line to fill
    std::vector<int> idxTipTile;          // given positions of that line, in drawing order
    std::vector<std::string> listAnswers; // one character each, shuffled
};

} // namespace game
