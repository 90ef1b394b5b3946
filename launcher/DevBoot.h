#pragma once
// Until the game's start-up arrives: registers the engine's components and decoders, readies
// the asset layer over the packed bundles, builds the UI root and opens window files by path through the
// window manager.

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

} // namespace launcher
