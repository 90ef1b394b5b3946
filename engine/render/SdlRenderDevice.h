#pragma once
// A render device over an SDL_Renderer: every batch is one SDL geometry call (textured, tinted
// triangles), with engine textures uploaded on first use and again when their version changes.

#include "engine/render/RenderDevice.h"
#include "engine/render/SdlHandles.h"

#include <memory>
#include <span>
#include <unordered_map>

namespace engine {

class SdlRenderDevice final : public RenderDevice {
public:
    enum class Target {
        Output,  // draw straight into the renderer's output (a window or a surface)
        Texture, // draw into a texture of the frame size, which the owner then shows (frameTexture())
    };

    // The renderer must outlive the device.
    SdlRenderDevice(SDL_Renderer* renderer, Target target);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    void BeginFrame(int width, int height, Color clear) override;
    void Draw(const DrawBatch& batch) override;
    void EndFrame() override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

    // The last frame, when drawing into a texture; null before the first frame.
    SDL_Texture* frameTexture() const { return frameTexture_.get(); }
    int frameWidth() const { return width_; }
    int frameHeight() const { return height_; }
    // Uploaded engine textures still alive (freed ones are dropped at the end of each frame).
    size_t cachedTextureCount() const { return cache_.size(); }

private:
    static bool NeedsSplitting(const ScreenVertex* v, std::span<const int> indices);
    static void SplitLargeTriangles(const ScreenVertex* v, std::span<const int> indices,
                                    std::vector<ScreenVertex>& out, std::vector<int>& outIndices);

    struct Uploaded {
        std::weak_ptr<Texture> owner; // tells a live texture from a new one at a freed address
        uint32_t version = 0;         // 0: never uploaded
        SdlTexturePtr colour;
        uint32_t grayVersion = 0;
        SdlTexturePtr gray;
    };

    SDL_Texture* TextureFor(const TexturePtr& texture, bool grayscale);
    SDL_Texture* White();
    SdlTexturePtr Upload(const Texture& texture, const std::vector<uint8_t>& rgba, SdlTexturePtr reuse);
    void DropFreedTextures();

    SDL_Renderer* renderer_;
    Target target_;
    SdlTexturePtr frameTexture_;
    SdlTexturePtr white_;
    std::unordered_map<const Texture*, Uploaded> cache_;
    int width_ = 0, height_ = 0;
    bool inFrame_ = false, hasFrame_ = false;
    bool software_ = false;
    bool drawErrorLogged_ = false;
};

} // namespace engine
