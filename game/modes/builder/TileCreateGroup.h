#pragma once
// One idiom the builder placed: its four characters left to right across, bottom to top down.

#include "game/modes/builder/IdiomJoint.h"
#include "game/modes/builder/LetterJoint.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class WordsFactory;

class TileCreateGroup {
public:
    TileCreateGroup(std::vector<std::shared_ptr<LetterJoint>> group, std::string words, bool isVertical);

    std::vector<std::shared_ptr<LetterJoint>> group;
    bool isVertical = false;
    std::string words;

    void Update(const DataGrid& grid, int width, int height);
    // Adds this idiom to ignores, then the crossings of its free characters while the pool is under max.
    void PickIdiom(const WordsFactory& factory, std::vector<std::string>& ignores, size_t max,
                   std::vector<IdiomJoint>& outList) const;
    void attachData(DataGrid& grid, int mark);
    void dettachData(DataGrid& grid, int mark);
    void refreshData(DataGrid& grid);
    void Bounds(int& minX, int& maxX, int& minY, int& maxY) const;
    void Shift(int dx, int dy);
};

} // namespace game
