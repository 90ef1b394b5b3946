#include "game/data/player/WallTaskData.h"

namespace game {

// The record does not guard against a second take; whoever pays the reward checks isAwarded.
int WallTaskData::getAward() {
    awareAccpetStatus = 1;
    return awareValue;
}

} // namespace game
