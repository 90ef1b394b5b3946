#pragma once
// One placed character of the crossword builder and which crossings it still allows. A character where two
// idioms cross is one object in both idioms' lists.

#include "game/puzzle/BoardGrid.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace game {

class IdiomJoint;

class LetterJoint : public std::enable_shared_from_this<LetterJoint> {
public:
    LetterJoint(int x, int y, std::string letter);

    int x = 0;
    int y = 0;
    int mark = 0; // sum of the marks of the idioms through it
    bool shifted = false;
    std::string letter;
    bool verticalAvailable = true;
    bool horizontalAvailable = true;
    std::array<bool, 4> placeAvailable{true, true, true, true};

    bool Available() const { return verticalAvailable || horizontalAvailable; }

    // Where this character would sit in the idiom (0..3), or -1 when it cannot cross it here.
    int JointPlace(const std::string& words) const;
    // The same on an idiom already split into its four characters.
    int JointPlace(const std::array<std::string, 4>& chars) const;
    void CalculateAvailableFromMap(const DataGrid& grid, int width, int height);
    bool CheckAvailableVertical(int place, const DataGrid& grid, int width, int height) const;
    bool CheckAvailableHorizontal(int place, const DataGrid& grid, int width, int height) const;
    // The four characters of the crossing idiom, this one among them; empty when it is free in neither
    // direction. Only on a character held by a shared pointer.
    std::vector<std::shared_ptr<LetterJoint>> Joint(const IdiomJoint& joint);

private:
    bool Foreign(const DataGrid& grid, int cx, int cy) const;
};

// The four characters of an idiom; empty strings past a shorter idiom's end.
std::array<std::string, 4> SplitIdiom(const std::string& words);

} // namespace game
