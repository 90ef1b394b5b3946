#pragma once
// A developer's view of the board and the home screen: the level tables loaded and the player put
// at a packaged level, with every gain up to it taken (rank, house, draws), before the windows
// open, so the board window starts that level as it shows and the home screen shows that player;
// then, when asked, the level's first hidden cells played the way a player's taps would. Also the
// idiom a developer gives the idiom panel, and the host set up for a start without the start-up.

#include <string>

namespace game::dev {

// Loads the level and word tables as the game's start-up does. False (with a message on stderr)
// when they do not load.
bool DevLoadTables();
// Puts the player at `level` with its gains; false (with a message on stderr) when the level does not exist.
bool DevSelectLevel(int level);
// After the windows opened: lays the level on a board window that did not start it itself, then
// plays `fill` cells, one a frame from the next; over the home screen, shows it again for that
// player. False (with a message on stderr) when neither window is open.
bool DevPlayLevel(int level, int fill);

// Once a board runs (on a plain start, the first the start-up opens), plays its first `fill`
// hidden cells, one a frame.
void DevFillFirstBoard(int fill);

// "--idiom WORD": whether WORD can be given to a window (UTF-8, one to sixteen characters); the
// reason in `error` when not.
bool IsDevIdiom(const std::string& word, std::string& error);
// Opens a window file by path; the idiom panel gets `idiom` (the others take none).
bool OpenDevWindow(const std::string& path, const std::string& idiom);

// A developer's start of windows without the start-up: the host's callback object and the ads,
// which the start-up would have readied.
void StartWithoutStartUp();

} // namespace game::dev
