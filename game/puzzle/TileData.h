#pragma once
// The model of one board cell, shared by the board, the answer pool and the crossword builder.

#include <string>

namespace game {

enum class TileState {
    Invalid = -1, // used by no rule; drawn with no picture
    None = 0,     // no cell at this place
    Set = 1,      // a given character
    TipSet = 2,   // a hidden cell filled by a hint; counts as given
    Empty = 3,    // a hidden cell waiting for a character
    Fill = 4,     // holds a pool character, not judged yet
    Wrong = 5,    // a filled cell of a full idiom judged wrong
    Right = 6,    // a cell of an idiom judged right
};

class TileData {
public:
    std::string word;
    TileState state = TileState::None;
    bool block = false;
    bool isDirty = true;
    int mark = 0;       // the crossword builder's working value
    bool check = false; // read by nothing

    TileState State() const { return state; }
    void SetState(TileState s) { state = s; }
    bool Block() const { return block; }
    void SetBlockValue(bool value) {
        isDirty = true;
        block = value;
    }
    const std::string& Word() const { return word; }
    bool IsDirty() const { return isDirty; }

    void SetDirty() { isDirty = true; }
    void SetDefault(std::string w) {
        word = std::move(w);
        state = TileState::Set;
    }
    void SetToAnswer(std::string w) {
        word = std::move(w);
        state = TileState::Empty;
    }
    void SetNone() {
        word.clear();
        state = TileState::None;
    }
    void SetBlock() {
        block = true;
        isDirty = true;
    }
    void Solved() { isDirty = false; }
};

} // namespace game
