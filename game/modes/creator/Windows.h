#pragma once
// The level creator's windows opened by code (see game/ui/window/WindowFile.h).

#include "game/modes/creator/InCreation.h"
#include "game/ui/window/WindowFile.h"

#include <string_view>

namespace game {

using CreatorWindows = WindowList<InCreation>;

} // namespace game
