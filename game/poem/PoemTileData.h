#pragma once
// A cell of a poem line and an answer tile, linked while the answer stands on the cell. The cell
// owns the link to its answer; the answer only looks back, so a level's objects free each other.
// Setting either side raises its event (GameEvents), as the board's views listen to them.

#include "engine/Math.h"

#include <memory>
#include <string>

namespace game {

class PoemAnswerData;

class PoemTileData {
public:
    PoemTileData(std::string character, int x, int y, bool set) : tile(std::move(character)), pos{x, y}, isSet(set) {}

    const std::string tile;
    const engine::Vector2Int pos;
    const bool isSet;
    bool isTipSet = false;

    PoemAnswerData* answerData() const { return answer_.get(); }
    // Raises OnPoemTileAnswerChange, then CheckSentenceFinishedState; nothing when unchanged.
    void SetAnswerData(std::shared_ptr<PoemAnswerData> answer);
    bool isSelected() const;

private:
    std::shared_ptr<PoemAnswerData> answer_;
};

class PoemAnswerData : public std::enable_shared_from_this<PoemAnswerData> {
public:
    explicit PoemAnswerData(std::string character) : tile(std::move(character)) {}

    const std::string tile;

    // The cell it stands on; none in the pool.
    std::shared_ptr<PoemTileData> tileData() const { return cell_.lock(); }
    // Raises OnPoemAnswerTileChange; nothing when unchanged.
    void SetTileData(const std::shared_ptr<PoemTileData>& cell);

private:
    std::weak_ptr<PoemTileData> cell_;
};

} // namespace game
