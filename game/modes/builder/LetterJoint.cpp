#include "game/modes/builder/LetterJoint.h"

#include "game/modes/builder/IdiomJoint.h"

#include "engine/text/Utf8.h"

#include <algorithm>

namespace game {

LetterJoint::LetterJoint(int x, int y, std::string letter) : x(x), y(y), letter(std::move(letter)) {}

std::array<std::string, 4> SplitIdiom(const std::string& words) {
    std::array<std::string, 4> chars;
    const std::u32string cp = engine::DecodeUtf8(words);
    for (size_t i = 0; i < chars.size() && i < cp.size(); ++i)
        chars[i] = engine::EncodeUtf8(std::u32string_view(&cp[i], 1));
    return chars;
}

int LetterJoint::JointPlace(const std::string& words) const { return JointPlace(SplitIdiom(words)); }

int LetterJoint::JointPlace(const std::array<std::string, 4>& chars) const {
    if (!Available()) return -1;
    // Only the first occurrence of a repeated character is tried.
    const auto it = std::find(chars.begin(), chars.end(), letter);
    if (it == chars.end()) return -1;
    int pos = static_cast<int>(it - chars.begin());
    // A column is counted from the bottom but reads from the top.
    if (verticalAvailable) pos = 3 - pos;
    return placeAvailable[static_cast<size_t>(pos)] ? pos : -1;
}

void LetterJoint::CalculateAvailableFromMap(const DataGrid& grid, int width, int height) {
    if (!Available()) return;
    for (int p = 0; p < 4; ++p)
        placeAvailable[static_cast<size_t>(p)] =
            CheckAvailableVertical(p, grid, width, height) || CheckAvailableHorizontal(p, grid, width, height);
}

namespace {

bool IsEmpty(const DataGrid& grid, int x, int y) {
    const TileData& t = *grid[static_cast<size_t>(x)][static_cast<size_t>(y)];
    return t.state == TileState::None && t.mark == 0;
}

} // namespace

// A cell of another idiom: the uncrossed characters of this character's own idiom carry its mark.
bool LetterJoint::Foreign(const DataGrid& grid, int cx, int cy) const {
    const TileData& t = *grid[static_cast<size_t>(cx)][static_cast<size_t>(cy)];
    return t.state != TileState::None && t.mark != mark;
}

bool LetterJoint::CheckAvailableVertical(int place, const DataGrid& grid, int width, int height) const {
    if (!verticalAvailable) return false;
    const int r0 = y - place;
    if (r0 < 0 || r0 + 3 >= height) return false;
    for (int cx = std::max(x - 1, 0); cx <= std::min(x + 1, width - 1); ++cx)
        for (int cy = r0; cy <= r0 + 3; ++cy)
            if (!(cx == x && cy == y) && Foreign(grid, cx, cy)) return false;
    // Never end to end with another idiom.
    if (r0 - 1 >= 0 && !IsEmpty(grid, x, r0 - 1)) return false;
    if (r0 + 4 < height && !IsEmpty(grid, x, r0 + 4)) return false;
    return true;
}

bool LetterJoint::CheckAvailableHorizontal(int place, const DataGrid& grid, int width, int height) const {
    if (!horizontalAvailable) return false;
    const int c0 = x - place;
    if (c0 < 0 || c0 + 3 >= width) return false;
    for (int cy = std::max(y - 1, 0); cy <= std::min(y + 1, height - 1); ++cy)
        for (int cx = c0; cx <= c0 + 3; ++cx)
            if (!(cx == x && cy == y) && Foreign(grid, cx, cy)) return false;
    if (c0 - 1 >= 0 && !IsEmpty(grid, c0 - 1, y)) return false;
    if (c0 + 4 < width && !IsEmpty(grid, c0 + 4, y)) return false;
    return true;
}

std::vector<std::shared_ptr<LetterJoint>> LetterJoint::Joint(const IdiomJoint& joint) {
    std::vector<std::shared_ptr<LetterJoint>> cells;
    const auto chars = SplitIdiom(joint.words);
    const int p = joint.place;
    if (horizontalAvailable) {
        for (int i = 0; i < 4; ++i)
            cells.push_back(i == p ? shared_from_this()
                                   : std::make_shared<LetterJoint>(x + i - p, y, chars[static_cast<size_t>(i)]));
    } else if (verticalAvailable) {
        // Cell 0 is the bottom one; the idiom's first character goes on top.
        for (int i = 0; i < 4; ++i)
            cells.push_back(i == p ? shared_from_this()
                                   : std::make_shared<LetterJoint>(x, y + i - p, chars[static_cast<size_t>(3 - i)]));
    }
    return cells;
}

} // namespace game
