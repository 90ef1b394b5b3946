#pragma once
// A developer's view of the board: lays a packaged level on the open board window and, when
// asked, plays its first hidden cells the way a player's taps would. Over the home screen it puts
// the player on that level with every gain up to it taken (rank, house, draws).

namespace launcher {

// False (with a message on stderr) when neither window is open or the level does not exist.
bool DevPlayLevel(int level, int fill);

} // namespace launcher
