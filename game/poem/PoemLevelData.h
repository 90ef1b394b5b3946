#pragma once
// The level in play: its lines, the answer tiles and the cursor (the cell the next answer goes
// to), with the rules of placing answers. Answers only ever stand on blanks of the question line,
// one answer on a cell and a cell per answer.

#include "engine/Math.h"
#include "game/poem/PoemLevelConf.h"
#include "game/poem/PoemSentenceData.h"
#include "game/poem/PoemTileState.h"

#include <memory>
#include <vector>

namespace game {

class PoemLevelData {
public:
    std::vector<std::shared_ptr<PoemSentenceData>> poem;
    int idxQuestion = 0;
    std::vector<std::shared_ptr<PoemAnswerData>> listAnswers;

    engine::Vector2Int curSelected() const { return cursor_; }
    // Raises OnPoemCurSelectedChange with the previous cursor; nothing when unchanged.
    void SetCurSelected(engine::Vector2Int at);

    void InitLevelData(const PoemLevelConf& conf);
    static int InitSelectedIndex(const std::vector<int>& given);
    void Dispose();

    PoemSentenceData* question() const;
    std::shared_ptr<PoemTileData> CellAt(engine::Vector2Int at) const;

    // Places the answer on the cursor's cell (a placed answer or a cursor off the blanks does
    // nothing), then moves the cursor on.
    void SetAnswer(PoemAnswerData& answer);
    void UnSetAnswer(PoemTileData& cell);
    void SelectTile(const PoemTileData& cell) { SetCurSelected(cell.pos); }
    void SetNextSelected();

    // The state a cell shows, first rule that holds.
    poem::TileState StateOf(const PoemTileData& cell) const;

private:
    engine::Vector2Int cursor_{0, 0};
};

} // namespace game
