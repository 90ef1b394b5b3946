#pragma once
// The way back to the home screen from a board. The home screen itself is not built yet: until it
// is, going home reopens the board at the player's level, on the next frame so the board's own
// closing runs first.

#include "engine/Task.h"

namespace game {

class Home {
public:
    static engine::Task<void> Show(bool fade, bool withRetainer);
};

} // namespace game
