#pragma once
// Registers the board's components, so window files can name them.

namespace game {

void RegisterPuzzleComponents();

} // namespace game
