#pragma once
// One crossword level: cell k holds word[k] at column posx[k] and row posy[k]; `answer` lists
// the hidden cells and `barrier` the locked ones, both as indices into the cells.

#include <string>
#include <vector>

namespace game {

struct ConfFirst {
    std::vector<std::string> word;
    std::vector<int> barrier;
    std::vector<std::string> idiom;
    std::vector<int> posx;
    std::vector<int> posy;
    std::vector<int> answer;
    int id = 0;
    std::string name;
    std::string headImg;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("word", s.word);
        v("barrier", s.barrier);
        v("idiom", s.idiom);
        v("posx", s.posx);
        v("posy", s.posy);
        v("answer", s.answer);
        v("id", s.id);
        v("name", s.name);
        v("headImg", s.headImg);
    }

    // What the board relies on: word, posx and posy of one length, every position on the 9 by 9
    // board, every answer and barrier entry a valid cell index. False with the reason otherwise.
    static bool Validate(const ConfFirst& level, std::string* why = nullptr);
    // A level a player can finish, judged by the packaged levels' own check (tools/common/LevelCheck.h):
    // valid, one idiom character a cell and a cell a square, the board's idioms exactly the listed
    // ones, each with a hidden cell, and a way to win. False with the first fault otherwise.
    static bool IsPlayable(const ConfFirst& level, std::string* why = nullptr);
};

} // namespace game
