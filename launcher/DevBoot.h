#pragma once
// Until the game's start-up arrives: registers the engine's components and decoders, serves
// assets from the project tree, builds the UI root and opens window files by path through the
// window manager.

#include <filesystem>

namespace launcher {

// `silent`: no sound device (headless runs).
void BootEngine(const std::filesystem::path& projectRoot, bool silent);

} // namespace launcher
