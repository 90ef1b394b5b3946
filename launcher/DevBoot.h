#pragma once
// Until the game's start-up arrives: registers the engine's components and decoders, readies
// the asset layer over the packed bundles, builds the UI root and opens window files by path through the
// window manager.

namespace launcher {

// `silent`: no sound device (headless runs). The assets are found from the executable's folder
// (README, "Install"); false, with the reason logged, when there are none.
bool BootEngine(bool silent);

} // namespace launcher
