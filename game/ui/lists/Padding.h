#pragma once
// Padding inside a list's view, in UI units.

#include <bit>
#include <cstdint>

namespace game {

struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }

    bool operator==(const Padding&) const = default;

    // Each float hashes to its bit pattern; the shifts are arithmetic.
    int32_t GetHashCode() const {
        auto h = [](float f) { return std::bit_cast<int32_t>(f); };
        return h(left) ^ (h(right) << 2) ^ (h(top) >> 2) ^ (h(bottom) >> 1);
    }
};

} // namespace game
