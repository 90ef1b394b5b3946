#pragma once
// Registers the start-up's component types (the loading screen's "Loading").

namespace game {

void RegisterStartupComponents();

} // namespace game
