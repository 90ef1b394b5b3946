#pragma once
// The launcher's command line.

#include "engine/Math.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct LaunchOptions {
    bool help = false;
    bool headless = false;
    std::vector<std::string> windows; // opened by path at start, in order
    // Frames to run on the virtual clock; unset: run on the real clock.
    std::optional<int> frames;
    // Real-time run length; unset: until the window closes (headless: a short demo).
    std::optional<double> seconds;
    std::string screenshot; // PNG of the last frame run
    std::optional<Vector2Int> screen;
    std::optional<Rect> safeArea; // origin bottom-left, as engine::Screen keeps it
    std::filesystem::path dataDir, cacheDir;
};

// Reads argv[1..argc-1]. On a bad command line `error` says why (and the options are not to be
// used); otherwise it is left empty.
LaunchOptions ParseLaunchOptions(int argc, const char* const* argv, std::string& error);

const char* LaunchUsage();

} // namespace engine
