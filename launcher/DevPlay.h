#pragma once
// A developer's view of the board: the level tables loaded and the player put at a packaged level
// before the windows open, so the board window starts that level as it shows, then, when asked,
// its first hidden cells played the way a player's taps would.

namespace launcher {

// Loads the level and word tables as the game's start-up does. False (with a message on stderr)
// when they do not load.
bool DevLoadTables();
// Puts the player at `level`; false (with a message on stderr) when the level does not exist.
bool DevSelectLevel(int level);
// After the windows opened: lays the level on a board window that did not start it itself, then
// plays `fill` cells. False (with a message on stderr) when no board window is open.
bool DevPlayLevel(int level, int fill);

} // namespace launcher
