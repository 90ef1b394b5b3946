#pragma once
// Frames as PNG files: screenshots for tests and reviewers.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes RGBA pixels (row 0 at the top) as a PNG; false, with the reason logged, when it cannot.
bool SavePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);

} // namespace engine
