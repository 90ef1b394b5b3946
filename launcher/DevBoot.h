#pragma once
// The launcher's side of a start: registers the engine's components and decoders, readies the
// asset layer over the packed bundles (the first scene is a window file), builds the UI root and
// opens window files by path through the window manager. A plain start then opens the loading
// screen, whose start-up does the rest; a developer's start (--window, --level) opens its windows
// with the host set up as the start-up would.

#include <filesystem>
#include <string>

namespace launcher {

// `silent`: no sound device (headless runs). The assets are found from the executable's folder
// (README, "Install"); false, with the reason logged, when there are none.
bool BootEngine(bool silent);

// Connects the game to its native host: the desktop host, or with a script file (a developer
// option) a scripted host. False, with the reason, for a script that does not load.
bool ConnectHost(const std::filesystem::path& script, std::string& error);

// "--idiom WORD": whether WORD can be given to a window (UTF-8, one to sixteen characters); the
// reason in `error` when not.
bool IsDevIdiom(const std::string& word, std::string& error);
// From now on the windows opened by path whose argument is an idiom (the idiom panel) get `word`.
void PassIdiomToWindows(std::string word);

// The plain start: the loading screen as the first scene. False (logged) when it cannot open.
bool StartUp();

// A developer's start of one window: the host's callback object and the ads, which the start-up
// would have readied.
void StartWithoutStartUp();

} // namespace launcher
