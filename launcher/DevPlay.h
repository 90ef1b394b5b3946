#pragma once
// A developer's view of the board: lays a packaged level on the open board window and, when
// asked, plays its first hidden cells the way a player's taps would.

namespace launcher {

// False (with a message on stderr) when no board window is open or the level does not exist.
bool DevPlayLevel(int level, int fill);

// On a plain start: once the start-up has the first board running, plays its first `fill` hidden
// cells, one a frame.
void DevFillFirstBoard(int fill);

} // namespace launcher
