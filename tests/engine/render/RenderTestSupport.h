#pragma once
// Drawing helpers for the render tests: batches by rectangle and pixel reads by point.

#include "engine/render/RenderDevice.h"

#include <cstdint>
#include <ostream>
#include <vector>

namespace rendertest {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

// Within `tolerance` on every channel: filtering and blending round differently per renderer.
inline bool Near(Rgba a, Rgba b, int tolerance = 2) {
    auto close = [&](uint8_t x, uint8_t y) { return (x > y ? x - y : y - x) <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

inline engine::ScreenVertex Vertex(float x, float y, Rgba tint, float u = 0, float v = 0) {
    return {x, y, tint.r, tint.g, tint.b, tint.a, u, v};
}

// An axis-aligned quad showing the whole texture, as two indexed triangles.
inline engine::DrawBatch Quad(float x, float y, float w, float h, Rgba tint,
                              engine::TexturePtr texture = nullptr) {
    engine::DrawBatch b;
    b.texture = std::move(texture);
    b.vertices = {Vertex(x, y, tint, 0, 0), Vertex(x + w, y, tint, 1, 0), Vertex(x + w, y + h, tint, 1, 1),
                  Vertex(x, y + h, tint, 0, 1)};
    b.indices = {0, 1, 2, 0, 2, 3};
    return b;
}

struct Frame {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    Rgba At(int x, int y) const {
        size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

} // namespace rendertest
