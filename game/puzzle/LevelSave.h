#pragma once
// A level in progress as kept between runs of the game: the placed characters, the selected cell,
// the running score and best combo, and the record's characters to recognise a changed level.

#include <string>
#include <utility>
#include <vector>

namespace game {

struct TileSave {
    int x = 0;
    int y = 0;
    std::string answer;
    bool isTip = false;

    TileSave() = default;
    TileSave(int x_, int y_, std::string answer_, bool isTip_)
        : x(x_), y(y_), answer(std::move(answer_)), isTip(isTip_) {}

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("x", s.x);
        v("y", s.y);
        v("answer", s.answer);
        v("isTip", s.isTip);
    }
};

struct LevelSave {
    std::vector<TileSave> tileList;
    int x = -1;
    int y = -1;
    int curScore = 0;
    int curLevelMaxCombo = 0;
    std::vector<std::string> words;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("tileList", s.tileList);
        v("x", s.x);
        v("y", s.y);
        v("curScore", s.curScore);
        v("curLevelMaxCombo", s.curLevelMaxCombo);
        v("words", s.words);
    }
};

} // namespace game
