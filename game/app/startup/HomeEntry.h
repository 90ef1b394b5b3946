#pragma once
// The start-up's one way into the home screen, for a player past level 1.

#include "engine/Task.h"

namespace game {

// Shows the home screen with its fade and no retainer picked; ends when it has shown.
engine::Task<void> EnterHomeScreen();

} // namespace game
