#include "game/modes/builder/TileCreateGroup.h"

#include "game/modes/builder/WordsFactory.h"

#include <algorithm>

namespace game {

namespace {

TileData& CellOf(DataGrid& grid, const LetterJoint& j) {
    return *grid[static_cast<size_t>(j.x)][static_cast<size_t>(j.y)];
}

} // namespace

TileCreateGroup::TileCreateGroup(std::vector<std::shared_ptr<LetterJoint>> group, std::string words, bool isVertical)
    : group(std::move(group)), isVertical(isVertical), words(std::move(words)) {}

void TileCreateGroup::Update(const DataGrid& grid, int width, int height) {
    for (auto& j : group)
        j->CalculateAvailableFromMap(grid, width, height);
}

void TileCreateGroup::PickIdiom(const WordsFactory& factory, std::vector<std::string>& ignores, size_t max,
                                std::vector<IdiomJoint>& outList) const {
    ignores.push_back(words);
    // The limit is looked at per character, so the pool may run past it.
    for (const auto& j : group)
        if (outList.size() < max && j->Available()) factory.PickIdioms(ignores, j, outList);
}

void TileCreateGroup::attachData(DataGrid& grid, int mark) {
    for (auto& j : group) {
        j->mark += mark;
        TileData& cell = CellOf(grid, *j);
        cell.mark = j->mark;
        cell.SetDefault(j->letter);
        (isVertical ? j->verticalAvailable : j->horizontalAvailable) = false;
    }
}

void TileCreateGroup::dettachData(DataGrid& grid, int mark) {
    for (auto& j : group) {
        j->mark -= mark;
        TileData& cell = CellOf(grid, *j);
        cell.mark = j->mark;
        if (j->mark <= 0) cell.SetNone();
        (isVertical ? j->verticalAvailable : j->horizontalAvailable) = true;
    }
}

void TileCreateGroup::refreshData(DataGrid& grid) {
    for (auto& j : group) {
        TileData& cell = CellOf(grid, *j);
        cell.mark = j->mark;
        cell.SetDefault(j->letter);
        cell.SetDirty();
        j->shifted = false;
    }
}

void TileCreateGroup::Bounds(int& minX, int& maxX, int& minY, int& maxY) const {
    for (const auto& j : group) {
        minX = std::min(minX, j->x);
        maxX = std::max(maxX, j->x);
        minY = std::min(minY, j->y);
        maxY = std::max(maxY, j->y);
    }
}

void TileCreateGroup::Shift(int dx, int dy) {
    // A crossing character stands in two groups and moves once.
    for (auto& j : group) {
        if (j->shifted) continue;
        j->x += dx;
        j->y += dy;
        j->shifted = true;
    }
}

} // namespace game
