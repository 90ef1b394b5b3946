#pragma once
// A picture in memory (RGBA, 8 bits a channel, row 0 at the top). Render devices upload it
// lazily and again whenever its version changes.

#include "engine/Asset.h"
#include "engine/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Texture final : public Asset {
public:
    Texture(int width, int height);
    Texture(int width, int height, std::vector<uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    uint32_t version() const { return version_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Change the pixels, then MarkChanged() so devices upload them again.
    std::vector<uint8_t>& mutablePixels() { return pixels_; }
    void MarkChanged() { ++version_; }
    void Resize(int width, int height);  // clears the pixels

    bool pointFilter = false;

private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
    uint32_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

// A region of a texture with a 9-slice border, in texture pixels.
class Sprite final : public Asset {
public:
    TexturePtr texture;
    Rect rect;  // x, y from the texture's top-left corner
    // Left, bottom, right, top border widths in pixels, for sliced drawing.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    float pixelsPerUnit = 100;

    static std::shared_ptr<Sprite> Whole(TexturePtr texture);

    bool hasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
    // Texture coordinates (0..1, v downward) of a point given in sprite pixels from its bottom-left.
    Vector2 UV(float px, float py) const;
    // The sprite's four corner points in its own order: bottom-left, top-left, top-right, bottom-right.
    void Corners(Vector2 out[4]) const;
};

using SpritePtr = std::shared_ptr<Sprite>;

// How a graphic is drawn. A copy made at run time may carry a second texture ("_EmojiTex").
class Material final : public Asset {
public:
    TexturePtr emojiTexture;  // drawn for quads whose first texture coordinates are all zero
    bool grayscale = false;

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace engine
