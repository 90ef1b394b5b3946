#include "game/poem/PoemLevelData.h"

#include "game/core/GameGlobal.h"

#include <algorithm>

namespace game {

void PoemLevelData::SetCurSelected(engine::Vector2Int at) {
    if (at == cursor_) return;
    const engine::Vector2Int before = cursor_;
    cursor_ = at;
    GameGlobal::Instance().EventManager().OnPoemCurSelectedChange.Invoke(before);
}

int PoemLevelData::InitSelectedIndex(const std::vector<int>& given) {
    int y = 0;
    while (std::find(given.begin(), given.end(), y) != given.end()) ++y;
    return y;
}

void PoemLevelData::InitLevelData(const PoemLevelConf& conf) {
    idxQuestion = conf.idxQuestion;
    // The new lines first: the cursor's event may reach views still bound to the old ones.
    std::vector<std::shared_ptr<PoemSentenceData>> lines;
    for (size_t i = 0; i < conf.poem.size(); ++i) {
        const bool asked = static_cast<int>(i) == conf.idxQuestion;
        lines.push_back(std::make_shared<PoemSentenceData>(conf.poem[i], static_cast<int>(i),
                                                           asked ? conf.idxTipTile : std::vector<int>{}, asked));
    }
    for (auto& old : poem) old->Dispose();
    poem = std::move(lines);
    listAnswers.clear();
    for (const auto& c : conf.listAnswers) listAnswers.push_back(std::make_shared<PoemAnswerData>(c));
    SetCurSelected({idxQuestion, InitSelectedIndex(conf.idxTipTile)});
}

void PoemLevelData::Dispose() {
    for (auto& line : poem) line->Dispose();
}

PoemSentenceData* PoemLevelData::question() const {
    if (idxQuestion < 0 || static_cast<size_t>(idxQuestion) >= poem.size()) return nullptr;
    return poem[static_cast<size_t>(idxQuestion)].get();
}

std::shared_ptr<PoemTileData> PoemLevelData::CellAt(engine::Vector2Int at) const {
    if (at.x < 0 || static_cast<size_t>(at.x) >= poem.size()) return nullptr;
    const auto& cells = poem[static_cast<size_t>(at.x)]->listTile;
    if (at.y < 0 || static_cast<size_t>(at.y) >= cells.size()) return nullptr;
    return cells[static_cast<size_t>(at.y)];
}

void PoemLevelData::SetAnswer(PoemAnswerData& answer) {
    // A second tap on a tile still shrinking away must not put one answer on two cells.
    if (answer.tileData()) return;
    auto cell = CellAt(cursor_);
    if (!cell || cell->isSet || cursor_.x != idxQuestion) return;
    if (cell->answerData()) UnSetAnswer(*cell);
    auto held = answer.shared_from_this();
    held->SetTileData(cell);
    cell->SetAnswerData(held);
    SetNextSelected();
}

void PoemLevelData::UnSetAnswer(PoemTileData& cell) {
    PoemAnswerData* answer = cell.answerData();
    if (!answer) return;
    answer->SetTileData(nullptr);
    cell.SetAnswerData(nullptr);
}

void PoemLevelData::SetNextSelected() {
    const PoemSentenceData* line = question();
    if (!line || cursor_.x != line->x) return;
    const int n = static_cast<int>(line->listTile.size());
    for (int k = 1; k < n; ++k) {
        const auto& cell = line->listTile[static_cast<size_t>((cursor_.y + k) % n)];
        if (!cell->isSet && !cell->answerData()) {
            SetCurSelected(cell->pos);
            return;
        }
    }
}

poem::TileState PoemLevelData::StateOf(const PoemTileData& cell) const {
    using poem::TileState;
    const PoemSentenceData* line =
        cell.pos.x >= 0 && static_cast<size_t>(cell.pos.x) < poem.size() ? poem[static_cast<size_t>(cell.pos.x)].get() : nullptr;
    const bool selected = cell.pos == cursor_;
    if (line && line->isCorrect()) return TileState::Right;
    if (cell.isSet) return TileState::Set;
    if (line && line->isFinished()) return selected ? TileState::WrongSelected : TileState::Wrong;
    if (!cell.answerData()) return selected ? TileState::EmptySelected : TileState::Empty;
    if (cell.isTipSet) return TileState::TipSet;
    return TileState::Fill;
}

} // namespace game
