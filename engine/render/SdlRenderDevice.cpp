/*
 * Draws UI batches through an SDL renderer it does not own. BeginFrame picks the target (its own
 * frame texture, or the renderer's output) and clears it, Draw sends triangles, EndFrame releases
 * the target, and ReadPixels can then copy the picture out. Engine textures are uploaded on first
 * use and cached by address, with a version to spot changed pixels and a weak owner to spot freed
 * textures. Extra steps in Draw work around limits of SDL's software renderer.
 */
#include "engine/render/SdlRenderDevice.h"

#include "engine/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <span>
#include <string>

namespace engine {

// Batches go to SDL as they are: positions, tints and texture coordinates are read in place, all
// with one stride (SDL's software path steps through texture coordinates with the tint's stride).
static_assert(sizeof(SDL_Color) == 4);
static_assert(offsetof(ScreenVertex, y) == offsetof(ScreenVertex, x) + sizeof(float));
// The four tint bytes must lie together, since Draw passes `r` as the start of an SDL_Color.
static_assert(offsetof(ScreenVertex, a) == offsetof(ScreenVertex, r) + 3);
static_assert(offsetof(ScreenVertex, v) == offsetof(ScreenVertex, u) + sizeof(float));
// SDL takes indices of 1, 2 or 4 bytes.
static_assert(sizeof(int) == 4);

namespace {

// Clamping first keeps out-of-range colours from wrapping: 1.2 gives 255, and 0.5 gives 127.5,
// rounded to 128.
uint8_t ToByte(float c) {
    return static_cast<uint8_t>(std::lround(std::clamp(c, 0.f, 1.f) * 255));
}

// Rec. 601 luma.
uint8_t Luma(uint8_t r, uint8_t g, uint8_t b) {
    // The weights add up to 1000, so white stays 255, and the 500 rounds to nearest: pure red is
    // (76245 + 500) / 1000 = 76.
    return static_cast<uint8_t>((299 * r + 587 * g + 114 * b + 500) / 1000);
}

// Alpha is copied unchanged, so the gray copy keeps the shape of the original.
std::vector<uint8_t> GrayscaleOf(const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> out(rgba.size());
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        out[i] = out[i + 1] = out[i + 2] = Luma(rgba[i], rgba[i + 1], rgba[i + 2]);
        out[i + 3] = rgba[i + 3];
    }
    return out;
}

} // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, Target target)
    : renderer_(renderer), target_(target) {
    SDL_RendererInfo info;
    // If the query fails the renderer counts as not software, and Draw skips its workarounds.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The uploaded textures go first: they belong to the renderer, which the owner frees after us.
SdlRenderDevice::~SdlRenderDevice() = default;

void SdlRenderDevice::BeginFrame(int width, int height, Color clear) {
    // Gates the whole frame: with an empty size, or no frame texture, Draw does nothing and
    // EndFrame marks no new frame.
    inFrame_ = width > 0 && height > 0;
    if (!inFrame_) return;
    if (target_ == Target::Texture) {
        int tw = 0, th = 0;
        if (frameTexture_) SDL_QueryTexture(frameTexture_.get(), nullptr, nullptr, &tw, &th);
        if (!frameTexture_ || tw != width || th != height) {
            // Frees the old texture before creating the new one, so both are not held at once.
            frameTexture_.reset();
            frameTexture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                  SDL_TEXTUREACCESS_TARGET, width, height));
            if (!frameTexture_) {
                LogError(std::string("render: cannot create the frame texture: ") + SDL_GetError());
                inFrame_ = false;
                return;
            }
            // Shown as it is: a see-through clear colour must not blend with the window's bars.
            SDL_SetTextureBlendMode(frameTexture_.get(), SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(frameTexture_.get(), SDL_ScaleModeLinear);
        }
        SDL_SetRenderTarget(renderer_, frameTexture_.get());
    }
    width_ = width;
    height_ = height;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(renderer_);
}

namespace {

constexpr float kMaxSoftwareTriangle = 192;  // pixels across, before a triangle is split

// Measured by the bounding box, so a long thin triangle counts as large too.
bool TooLarge(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c) {
    float w = std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x});
    float h = std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y});
    return w > kMaxSoftwareTriangle || h > kMaxSoftwareTriangle;
}

// Gives the same point whichever end comes first, so triangles sharing an edge split it at the
// same place. The + 1 rounds tints up: 10 and 13 give 12.
ScreenVertex Mid(const ScreenVertex& a, const ScreenVertex& b) {
    auto m8 = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x + y + 1) / 2); };
    return {(a.x + b.x) / 2, (a.y + b.y) / 2, m8(a.r, b.r), m8(a.g, b.g), m8(a.b, b.b), m8(a.a, b.a),
            (a.u + b.u) / 2, (a.v + b.v) / 2};
}

// Cuts a triangle at its edge midpoints into four of half the size, until they fit or `depth` runs
// out. A 500 pixel wide one goes 500, 250, 125: two levels, 16 pieces. Positions, tints and
// texture coordinates are halved alike, so the picture stays the same apart from rounding.
void Split(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c, std::vector<ScreenVertex>& out,
           int depth) {
    if (depth == 0 || !TooLarge(a, b, c)) {
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
        return;
    }
    ScreenVertex ab = Mid(a, b), bc = Mid(b, c), ca = Mid(c, a);
    Split(a, ab, ca, out, depth - 1);
    Split(ab, b, bc, out, depth - 1);
    Split(ca, bc, c, out, depth - 1);
    Split(ab, bc, ca, out, depth - 1);
}

} // namespace

// Lets Draw keep the batch's own arrays when no triangle is too large.
bool SdlRenderDevice::NeedsSplitting(const ScreenVertex* v, std::span<const int> indices) {
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
        if (TooLarge(v[indices[t]], v[indices[t + 1]], v[indices[t + 2]])) return true;
    return false;
}

void SdlRenderDevice::SplitLargeTriangles(const ScreenVertex* v, std::span<const int> indices,
                                          std::vector<ScreenVertex>& out, std::vector<int>& outIndices) {
    out.clear();
    // Depth 6 caps one triangle at 4096 pieces, with sides 1/64 of the original, so triangles up
    // to 12288 pixels across still come down to the limit.
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
        Split(v[indices[t]], v[indices[t + 1]], v[indices[t + 2]], out, 6);
    outIndices.resize(out.size());
    // The pieces share no vertices, so the indices simply count up.
    std::iota(outIndices.begin(), outIndices.end(), 0);
}

void SdlRenderDevice::Draw(const DrawBatch& batch) {
    if (!inFrame_ || batch.vertices.empty()) return;
    // Tint times white is the tint itself, so plain colour takes the same path as textured
    // batches.
    SDL_Texture* texture = batch.texture ? TextureFor(batch.texture, batch.grayscale) : White();
    if (!texture) return;

    if (batch.clip) {
        const Rect& c = *batch.clip;
        // Rounds the edges, not the size, so clips that touch still touch in whole pixels. With x
        // 10.4 and width 5.3 the edges are 10 and 16, giving width 6.
        int x0 = static_cast<int>(std::lround(c.x)), y0 = static_cast<int>(std::lround(c.y));
        int x1 = static_cast<int>(std::lround(c.x + c.width)),
            y1 = static_cast<int>(std::lround(c.y + c.height));
        // Nothing of it can show.
        if (x1 <= x0 || y1 <= y0) return;
        SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderSetClipRect(renderer_, &r);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }

    const ScreenVertex* v = batch.vertices.data();
    std::vector<ScreenVertex> grayTints;
    if (batch.grayscale) {
        // A grayed-out graphic is gray whatever its tint (exactly so when either tint or texel is neutral).
        grayTints = batch.vertices;
        for (auto& g : grayTints)
            g.r = g.g = g.b = Luma(g.r, g.g, g.b);
        v = grayTints.data();
    }
    int stride = static_cast<int>(sizeof(ScreenVertex));
    int vertexCount = static_cast<int>(batch.vertices.size());
    // Captures by reference: `v` and `vertexCount` may be switched to the split pieces below, and
    // the call must see the new values.
    auto draw = [&](const int* indices, int count) {
        return SDL_RenderGeometryRaw(renderer_, texture, &v->x, stride,
                                     reinterpret_cast<const SDL_Color*>(&v->r), stride, &v->u, stride,
                                     vertexCount, indices, count, sizeof(int));
    };
    std::vector<int> sequential;
    std::span<const int> indices = batch.indices;
    if (indices.empty()) {
        // Unindexed: the vertices are the triangles' corners in order.
        sequential.resize(static_cast<size_t>(vertexCount - vertexCount % 3));
        std::iota(sequential.begin(), sequential.end(), 0);
        indices = sequential;
    }
    // Drops a last, incomplete triangle: 8 indices become 6. The loops below count on whole
    // triples.
    indices = indices.first(indices.size() - indices.size() % 3);
    if (indices.empty()) return;
    std::vector<ScreenVertex> pieces;
    std::vector<int> pieceIndices;
    if (software_ && NeedsSplitting(v, indices)) {
        // SDL's software rasteriser overflows on large textured triangles and samples garbage:
        // draw them as smaller pieces.
        SplitLargeTriangles(v, indices, pieces, pieceIndices);
        // `v` and `indices` only point into these vectors, which are declared outside this block
        // so they live until the draw calls.
        v = pieces.data();
        vertexCount = static_cast<int>(pieces.size());
        indices = pieceIndices;
    }
    int rc = 0;
    if (software_ && batch.clip) {
        // SDL's software renderer turns two triangles that make an upright rectangle into a scaled
        // blit, and a clipped scaled blit loses small textures (a stretched 1x1 or 2x2 vanishes).
        // One triangle per call never pairs up, so it is rasterised and clipped per pixel.
        for (size_t t = 0; t < indices.size() && rc == 0; t += 3)
            rc = draw(indices.data() + t, 3);
    } else {
        rc = draw(indices.data(), static_cast<int>(indices.size()));
    }
    if (rc != 0 && !drawErrorLogged_) {
        // Once per device: a broken batch would otherwise fill the log every frame.
        drawErrorLogged_ = true;
        LogError(std::string("render: a batch could not be drawn: ") + SDL_GetError());
    }
}

// Clears the clip and hands the target back, so whoever uses the renderer next starts on its
// default target.
void SdlRenderDevice::EndFrame() {
    if (inFrame_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        if (target_ == Target::Texture) SDL_SetRenderTarget(renderer_, nullptr);
        hasFrame_ = true;
    }
    inFrame_ = false;
    DropFreedTextures();
}

// Reads into a local buffer first, so on failure the caller's pixels and sizes are left untouched.
bool SdlRenderDevice::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!hasFrame_) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    int w = width_, h = height_;
    if (target_ == Target::Texture) {
        SDL_SetRenderTarget(renderer_, frameTexture_.get());
    } else {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        // The output may be smaller than the frame; reading stops at its edge.
        w = std::min(w, ow);
        h = std::min(h, oh);
    }
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    SDL_Rect all{0, 0, w, h};
    int rc = SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4);
    // Puts back the target that was set on entry, so reading does not redirect later drawing.
    if (target_ == Target::Texture) SDL_SetRenderTarget(renderer_, previous);
    if (rc != 0) {
        LogError(std::string("render: cannot read the frame back: ") + SDL_GetError());
        return false;
    }
    rgba = std::move(out);
    width = w;
    height = h;
    return true;
}

SDL_Texture* SdlRenderDevice::White() {
    // Made once and kept; if the upload fails the handle stays null and the next call tries again.
    if (!white_) {
        Texture one(1, 1, {255, 255, 255, 255});
        white_ = Upload(one, one.pixels(), nullptr);
    }
    return white_.get();
}

SDL_Texture* SdlRenderDevice::TextureFor(const TexturePtr& texture, bool grayscale) {
    Uploaded& entry = cache_[texture.get()];
    if (entry.owner.expired()) {
        // New, or a freed texture's address now holds another one: its version says nothing.
        entry = Uploaded{};
        entry.owner = texture;
    }
    if (texture->width() <= 0 || texture->height() <= 0) return nullptr;
    if (!grayscale) {
        // The colour and gray copies each carry their own version, so changed pixels are uploaded
        // again only for the copy being drawn. A failed upload leaves a null handle, which makes
        // the next draw retry.
        if (!entry.colour || entry.version != texture->version()) {
            entry.colour = Upload(*texture, texture->pixels(), std::move(entry.colour));
            entry.version = texture->version();
        }
        return entry.colour.get();
    }
    if (!entry.gray || entry.grayVersion != texture->version()) {
        entry.gray = Upload(*texture, GrayscaleOf(texture->pixels()), std::move(entry.gray));
        entry.grayVersion = texture->version();
    }
    return entry.gray.get();
}

// Takes over `reuse` and returns it refilled when its size matches, else a new texture. On failure
// it returns null and the old one is freed. The pixels come separately because the gray copy
// differs from the texture's own.
SdlTexturePtr SdlRenderDevice::Upload(const Texture& texture, const std::vector<uint8_t>& rgba,
                                      SdlTexturePtr reuse) {
    int w = texture.width(), h = texture.height();
    if (rgba.size() < static_cast<size_t>(w) * h * 4) {
        LogError("render: texture '" + texture.name + "' has fewer pixels than its size");
        return nullptr;
    }
    if (reuse) {
        int rw = 0, rh = 0;
        SDL_QueryTexture(reuse.get(), nullptr, nullptr, &rw, &rh);
        if (rw != w || rh != h) reuse.reset();
    }
    if (!reuse) {
        reuse.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h));
        if (!reuse) {
            LogError("render: cannot create texture '" + texture.name + "' (" + std::to_string(w) + "x" +
                     std::to_string(h) + "): " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(reuse.get(), SDL_BLENDMODE_BLEND);
    }
    SDL_SetTextureScaleMode(reuse.get(), texture.pointFilter ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    if (SDL_UpdateTexture(reuse.get(), nullptr, rgba.data(), w * 4) != 0) {
        LogError("render: cannot upload texture '" + texture.name + "': " + SDL_GetError());
        return nullptr;
    }
    return reuse;
}

// The cache holds its engine textures weakly, so it does not keep them alive; this frees the SDL
// copies of those that are gone.
void SdlRenderDevice::DropFreedTextures() {
    std::erase_if(cache_, [](const auto& kv) { return kv.second.owner.expired(); });
}

} // namespace engine
