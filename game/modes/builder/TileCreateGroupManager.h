#pragma once
// The crossword builder: the stack of placed idioms over the creator's grid, the candidate search, the
// centring and the undo. It writes only the grid's cell records; the creator draws them.

#include "game/data/config/ConfFirst.h"
#include "game/modes/builder/TileCreateGroup.h"
#include "game/modes/builder/WordsFactory.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace game {

class TileCreateGroupManager {
public:
    static constexpr int kFirstMark = 10000;

    // Proposes from the idiom table; draws seeded from the clock.
    TileCreateGroupManager(DataGrid& tileDatas, int width, int height);
    // Proposes from the given idioms with seeded draws, so a run can be repeated.
    TileCreateGroupManager(DataGrid& tileDatas, int width, int height, std::vector<std::string> idioms,
                           uint32_t seed);

    std::vector<TileCreateGroup> groups; // newest last
    DataGrid& tileDatas;
    int width = 0;
    int height = 0;
    int mark = kFirstMark;
    WordsFactory factory;
    std::vector<std::string> ignores;
    std::vector<IdiomJoint> tempList;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;

    // Places a picked candidate: the first idiom across the middle row, later ones through its character.
    void JointIdiom(const IdiomJoint& joint);
    void Push(TileCreateGroup group);
    void Pop();
    // Appends at most count candidates, every one placeable on the grid as it stands.
    void GenerateIdioms(int count, std::vector<IdiomJoint>& outList);
    void Update();
    // The placed idioms, newest first.
    void TotalIdioms(std::vector<std::string>& outList) const;

    // The built figure as a level record: the set cells columns outer and rows inner, the idioms newest
    // first, and one uncrossed character of each idiom hidden so the board has something to fill.
    ConfFirst GenerateConfig() const;

private:
    void ShiftCenter();
    void Refresh();

    std::mt19937 rng_;
};

} // namespace game
