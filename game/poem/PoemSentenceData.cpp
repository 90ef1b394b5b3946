#include "game/poem/PoemSentenceData.h"

#include "game/core/GameGlobal.h"
#include "game/poem/PoemText.h"

#include <algorithm>

namespace game {

PoemSentenceData::PoemSentenceData(const std::string& text, int lineIndex, std::vector<int> given, bool isQuestion)
    : x(lineIndex), idxTipTile(std::move(given)) {
    const auto chars = PoemText::Characters(text);
    for (size_t p = 0; p < chars.size(); ++p) {
        const int y = static_cast<int>(p);
        const bool set = !isQuestion || std::find(idxTipTile.begin(), idxTipTile.end(), y) != idxTipTile.end();
        listTile.push_back(std::make_shared<PoemTileData>(chars[p], x, y, set));
    }
    listening_ = GameGlobal::Instance().EventManager().CheckSentenceFinishedState.Subscribe(
        nullptr, [this](PoemTileData* cell) {
            if (cell) CheckSentenceFinishState(*cell);
        });
}

std::string PoemSentenceData::Text() const {
    std::string out;
    for (const auto& cell : listTile) out += cell->tile;
    return out;
}

void PoemSentenceData::CheckSentenceFinishState(const PoemTileData& changed) {
    if (changed.pos.x != x) return;
    int blanks = 0, filled = 0, right = 0;
    bool gap = false;
    for (const auto& cell : listTile) {
        if (cell->isSet) continue;
        ++blanks;
        const PoemAnswerData* answer = cell->answerData();
        if (!answer) gap = true;
        if (gap) continue;
        ++filled;
        if (answer->tile == cell->tile) ++right;
    }
    const bool finished = filled == blanks;
    const bool correct = right == blanks;
    if (finished == finished_ && correct == correct_) return;
    finished_ = finished;
    correct_ = correct;
    GameGlobal::Instance().EventManager().OnPoemSentenceStateChange.Invoke(this);
}

} // namespace game
