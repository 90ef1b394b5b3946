#pragma once
// One line of the level's poem: its cells, and whether its blanks are all filled (finished) and
// all filled right (correct). Every line follows the placement changes until it is disposed.

#include "engine/Subscription.h"
#include "game/poem/PoemTileData.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class PoemSentenceData {
public:
    PoemSentenceData(const std::string& text, int x, std::vector<int> given, bool isQuestion);

    std::vector<std::shared_ptr<PoemTileData>> listTile;
    const int x;
    const std::vector<int> idxTipTile;

    bool isFinished() const { return finished_; }
    bool isCorrect() const { return correct_; }
    // The line's own characters, without what was placed on it.
    std::string Text() const;

    // Re-judges the line when the changed cell is one of its own; raises OnPoemSentenceStateChange
    // when either flag changed.
    void CheckSentenceFinishState(const PoemTileData& changed);
    void Dispose() { listening_ = {}; }

private:
    bool finished_ = false;
    bool correct_ = false;
    engine::Subscription listening_;
};

} // namespace game
