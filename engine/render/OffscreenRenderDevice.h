#pragma once
// Draws frames with SDL's software renderer into a surface of the frame's size: real pixels with
// no window and no display, for headless screenshots and render tests.

#include "engine/render/RenderDevice.h"
#include "engine/render/SdlHandles.h"

#include <memory>

namespace engine {

class SdlRenderDevice;

class OffscreenRenderDevice final : public RenderDevice {
public:
    OffscreenRenderDevice();
    ~OffscreenRenderDevice() override;
    OffscreenRenderDevice(const OffscreenRenderDevice&) = delete;
    OffscreenRenderDevice& operator=(const OffscreenRenderDevice&) = delete;

    void BeginFrame(int width, int height, Color clear) override;
    void Draw(const DrawBatch& batch) override;
    void EndFrame() override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

    // Null until the first frame of a drawable size.
    SdlRenderDevice* device() { return device_.get(); }

private:
    // Declared in the order they are built; freed in reverse (textures before their renderer).
    SdlSurfacePtr surface_;
    SdlRendererPtr renderer_;
    std::unique_ptr<SdlRenderDevice> device_;
};

} // namespace engine
