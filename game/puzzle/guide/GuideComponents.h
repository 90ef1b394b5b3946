#pragma once
// The guides' entry points for the game's boot.

namespace game {

// Makes the guides' component types known to window files.
void RegisterGuideComponents();
// Puts the guides' monitor on the hub of the running game (once per runtime, before the start-up
// enters the game and calls its Init).
void InstallGuides();

} // namespace game
