#pragma once
// What the UI hands to a renderer: batches of textured, tinted triangles in screen pixels
// (origin top-left), each with an optional clip rectangle.

#include "engine/Math.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

struct ScreenVertex {
    float x, y;                 // pixels, y downward
    uint8_t r, g, b, a;         // tint
    float u, v;                 // texture coordinates, v downward
};

struct DrawBatch {
    TexturePtr texture;         // none: plain colour
    bool grayscale = false;
    std::vector<ScreenVertex> vertices;
    std::vector<int> indices;
    std::optional<Rect> clip;   // pixels, x/y of the top-left corner
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    virtual void BeginFrame(int width, int height, Color clear) = 0;
    virtual void Draw(const DrawBatch& batch) = 0;
    virtual void EndFrame() = 0;
    // The last frame's pixels, RGBA, row 0 at the top; false when this device keeps none.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
};

// Lays out and counts, draws nothing: the headless default.
class NullRenderDevice final : public RenderDevice {
public:
    void BeginFrame(int, int, Color) override { batches = vertices = 0; }
    void Draw(const DrawBatch& b) override {
        ++batches;
        vertices += b.vertices.size();
    }
    void EndFrame() override {}
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    size_t batches = 0, vertices = 0;
};

} // namespace engine
