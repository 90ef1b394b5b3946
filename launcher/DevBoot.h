#pragma once
// Until the game's start-up arrives: registers the engine's components and decoders, serves
// assets from the project tree, and opens window files by path under one UI root.

#include <filesystem>

namespace launcher {

// `silent`: no sound device (headless runs).
void BootEngine(const std::filesystem::path& projectRoot, bool silent);

} // namespace launcher
