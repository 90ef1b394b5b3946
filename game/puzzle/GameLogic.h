#pragma once
// The rule set of a board: how a level record becomes cells and an answer pool, and how the
// board is judged.

#include "engine/Handle.h"
#include "engine/assets/PrefabAsset.h"

#include <vector>

namespace game {

class AnswerTile;

class GameLogic {
public:
    virtual ~GameLogic() = default;
    // The 81 cells' states, characters and locks from the record.
    virtual void SetupTileDatas() = 0;
    // One pool tile per pool character, in pool order, inactive and without a parent.
    virtual std::vector<engine::Handle<AnswerTile>> SetupAnswers(const engine::PrefabPtr& answerTemplate) = 0;
    // Per frame; drives the idioms' end check.
    virtual void Step(float delta) = 0;
    // The judging pass after every change of the board.
    virtual void UpdateTiles() = 0;
    // After the board's idioms are emptied.
    virtual void Clean() = 0;
};

} // namespace game
