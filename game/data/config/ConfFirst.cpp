#include "game/data/config/ConfFirst.h"

#include "game/data/player/ConstVal.h"

#include "engine/text/Utf8.h"

#include <utility>

namespace game {

namespace {
bool IsIdiomCodePoint(char32_t cp) {
    return (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF);
}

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
    if (!Validate(level, why)) return false;
    // What makes it a level at all, as the packaged levels are checked before they ship: one
    // idiom character a cell, one cell a square, something to fill, and every listed idiom
    // spelled by four cells in a row or a column.
    const size_t cells = level.word.size();
    constexpr int kSide = ConstVal::TileRow;
    std::vector<int> at(static_cast<size_t>(kSide * ConstVal::TileLine), -1);
    for (size_t k = 0; k < cells; ++k) {
        const std::u32string cp = engine::DecodeUtf8(level.word[k]);
        if (cp.size() != 1 || !IsIdiomCodePoint(cp[0]))
            return Refuse(why, "cell " + std::to_string(k) + " is not one idiom character");
        int& square = at[static_cast<size_t>(level.posy[k] * kSide + level.posx[k])];
        if (square >= 0)
            return Refuse(why, "cells " + std::to_string(square) + " and " + std::to_string(k) + " share a square");
        square = static_cast<int>(k);
    }
    if (level.answer.empty()) return Refuse(why, "no cell is hidden: the level could never end");
    if (level.idiom.empty()) return Refuse(why, "the level lists no idiom");
    auto wordAt = [&](int x, int y) -> const std::string* {
        if (x < 0 || y < 0 || x >= kSide || y >= ConstVal::TileLine) return nullptr;
        const int k = at[static_cast<size_t>(y * kSide + x)];
        return k < 0 ? nullptr : &level.word[static_cast<size_t>(k)];
    };
    for (const std::string& idiom : level.idiom) {
        const std::u32string chars = engine::DecodeUtf8(idiom);
        if (chars.size() != 4) return Refuse(why, "the idiom " + idiom + " is not four characters");
        // A column reads from the top (the highest row), a row from the left.
        bool found = false;
        for (int x = 0; x < kSide && !found; ++x)
            for (int y = 0; y < ConstVal::TileLine && !found; ++y)
                for (auto [dx, dy] : {std::pair{0, -1}, {1, 0}}) {
                    std::string spelled;
                    for (int i = 0; i < 4; ++i)
                        if (const std::string* w = wordAt(x + dx * i, y + dy * i)) spelled += *w;
                    if (spelled == idiom) found = true;
                }
        if (!found) return Refuse(why, "the board does not spell the idiom " + idiom);
    }
    return true;
}

} // namespace game
