#include "game/poem/PoemTileData.h"

#include "game/core/GameGlobal.h"
#include "game/poem/PoemData.h"
#include "game/poem/PoemLevelData.h"

namespace game {

void PoemTileData::SetAnswerData(std::shared_ptr<PoemAnswerData> answer) {
    if (answer == answer_) return;
    answer_ = std::move(answer);
    auto& events = GameGlobal::Instance().EventManager();
    events.OnPoemTileAnswerChange.Invoke(this);
    events.CheckSentenceFinishedState.Invoke(this);
}

bool PoemTileData::isSelected() const {
    const PoemLevelData* level = PoemData::Instance().levelData.get();
    return level && level->curSelected() == pos;
}

void PoemAnswerData::SetTileData(const std::shared_ptr<PoemTileData>& cell) {
    if (cell == cell_.lock()) return;
    cell_ = cell;
    GameGlobal::Instance().EventManager().OnPoemAnswerTileChange.Invoke(this);
}

} // namespace game
