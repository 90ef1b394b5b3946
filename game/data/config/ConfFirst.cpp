#include "game/data/config/ConfFirst.h"

#include "game/data/player/ConstVal.h"

#include "tools/common/LevelCheck.h"
#include "tools/common/Records.h"

#include <utility>

namespace game {

namespace {
bool Refuse(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}
} // namespace

bool ConfFirst::Validate(const ConfFirst& level, std::string* why) {
    size_t cells = level.word.size();
    if (level.posx.size() != cells || level.posy.size() != cells)
        return Refuse(why, "word, posx and posy differ in length (" + std::to_string(cells) + ", " +
                               std::to_string(level.posx.size()) + ", " + std::to_string(level.posy.size()) +
                               ")");
    for (size_t k = 0; k < cells; ++k) {
        if (level.posx[k] < 0 || level.posx[k] >= ConstVal::TileRow || level.posy[k] < 0 ||
            level.posy[k] >= ConstVal::TileLine)
            return Refuse(why, "cell " + std::to_string(k) + " lies off the board");
    }
    auto indices = [&](const std::vector<int>& list, const char* name) {
        for (int i : list)
            if (i < 0 || static_cast<size_t>(i) >= cells)
                return Refuse(why, std::string(name) + " entry " + std::to_string(i) + " is not a cell");
        return true;
    };
    return indices(level.answer, "answer") && indices(level.barrier, "barrier");
}

bool ConfFirst::IsPlayable(const ConfFirst& level, std::string* why) {
    // The packaged levels' own check, so a copy from outside or a player's level is judged as they are.
    tools::LevelRecord record;
    record.word = level.word;
    record.barrier = level.barrier;
    record.idiom = level.idiom;
    record.posx = level.posx;
    record.posy = level.posy;
    record.answer = level.answer;
    record.id = level.id;
    if (const auto fault = tools::FirstLevelFault(record)) return Refuse(why, *fault);
    return true;
}

} // namespace game
