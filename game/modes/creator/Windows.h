#pragma once
// The level creator's windows opened by code (see game/ui/window/WindowFile.h).

#include "game/modes/creator/InCreation.h"
#include "game/ui/window/WindowFile.h"

#include <string_view>

namespace game {

// The answer board of the player's own level; its window comes with the leaderboards.
struct SelfQuesRankPanelFile : WindowFile<> {
    static constexpr std::string_view UIPATH = "Challenge/SelfQuesRankPanel";
};

using CreatorWindows = WindowList<InCreation>;

} // namespace game
