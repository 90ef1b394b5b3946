#pragma once
// Until the game's start-up arrives: registers the engine's components and decoders, readies
// the asset layer over the packed bundles, builds the UI root and opens window files by path through the
// window manager.

#include <filesystem>

namespace launcher {

// `silent`: no sound device (headless runs).
void BootEngine(const std::filesystem::path& projectRoot, const std::filesystem::path& packagedDir,
                bool silent);

} // namespace launcher
