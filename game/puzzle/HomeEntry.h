#pragma once
// The way from a board back to the home screen, which lives in a library above the puzzle: it is
// reached through the UI hooks (UiHooks::showHome) that the game installs at boot.

#include "engine/Task.h"

#include <optional>

namespace game {

class HomeEntry {
public:
    // Done when the home screen's show step has ended.
    static engine::Task<void> Show(bool needFade, std::optional<int> wifeIndex = std::nullopt);
};

} // namespace game
