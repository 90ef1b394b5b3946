/*
 * Sizes pixel buffers at four bytes a pixel and maps points inside a sprite's rectangle to
 * coordinates in its texture.
 */
#include "engine/render/Texture.h"

namespace engine {

Texture::Texture(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 0) {}

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)) {
    // A buffer that is too short is padded with zero bytes, and one that is too long is cut.
    pixels_.resize(static_cast<size_t>(width) * height * 4, 0);
}

void Texture::Resize(int width, int height) {
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * height * 4, 0);
    MarkChanged();
}

std::shared_ptr<Sprite> Sprite::Whole(TexturePtr texture) {
    auto s = std::make_shared<Sprite>();
    s->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    s->name = texture->name;
    s->texture = std::move(texture);
    return s;
}

Vector2 Sprite::UV(float px, float py) const {
    if (!texture || texture->width() == 0 || texture->height() == 0) return {};
    float u = (rect.x + px) / texture->width();
    // Sprite points count up from the bottom while rect.y counts down from the top: with rect.y
    // 10, rect.height 20 and a texture 40 high, py 0 gives 0.75 and py 20 gives 0.25.
    float v = (rect.y + rect.height - py) / texture->height();
    return {u, v};
}

void Sprite::Corners(Vector2 out[4]) const {
    out[0] = UV(0, 0);
    out[1] = UV(0, rect.height);
    out[2] = UV(rect.width, rect.height);
    out[3] = UV(rect.width, 0);
}

} // namespace engine
