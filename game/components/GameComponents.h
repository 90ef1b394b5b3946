#pragma once
// Registers every component type and asset decoder the game's window files may name: the engine's,
// each subsystem's and the host's. The launcher and the window-file formatter both use this one list,
// so a window the game opens is one the formatter can read.

namespace game {

void RegisterGameComponents();

// The review showcases' types (windows under a "Showcase" folder, packed only into the review
// bundle): registered only where those windows are, so a release game cannot make one.
void RegisterReviewComponents();

} // namespace game
