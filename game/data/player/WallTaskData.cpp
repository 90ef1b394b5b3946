#include "game/data/player/WallTaskData.h"

namespace game {

int WallTaskData::getAward() {
    if (isAwarded()) return 0;
    awareAccpetStatus = 1;
    return awareValue;
}

} // namespace game
