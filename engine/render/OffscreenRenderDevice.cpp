/*
 * Renders into a memory surface by wrapping an SdlRenderDevice around SDL's software renderer.
 * BeginFrame builds surface, renderer and device together and keeps them while the frame size
 * stays the same; the other calls pass through, or do nothing while there is no device.
 */
#include "engine/render/OffscreenRenderDevice.h"

#include "engine/Log.h"
#include "engine/render/SdlRenderDevice.h"

#include <SDL.h>

#include <string>

namespace engine {

// Defined here, where SdlRenderDevice is a complete type, as the unique_ptr member needs.
OffscreenRenderDevice::OffscreenRenderDevice() = default;

OffscreenRenderDevice::~OffscreenRenderDevice() = default;

void OffscreenRenderDevice::BeginFrame(int width, int height, Color clear) {
    if (width <= 0 || height <= 0) return;
    if (!surface_ || surface_->w != width || surface_->h != height) {
        // A new size needs a new surface, and with it a new renderer and fresh uploads.
        device_.reset();
        renderer_.reset();
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
        if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
        if (!renderer_) {
            LogError(std::string("render: cannot create the offscreen renderer: ") + SDL_GetError());
            // Without a surface the next BeginFrame builds again instead of using a missing
            // device.
            surface_.reset();
            return;
        }
        device_ = std::make_unique<SdlRenderDevice>(renderer_.get(), SdlRenderDevice::Target::Output);
    }
    device_->BeginFrame(width, height, clear);
}

void OffscreenRenderDevice::Draw(const DrawBatch& batch) {
    if (device_) device_->Draw(batch);
}

void OffscreenRenderDevice::EndFrame() {
    if (device_) device_->EndFrame();
}

bool OffscreenRenderDevice::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    return device_ && device_->ReadPixels(rgba, width, height);
}

} // namespace engine
