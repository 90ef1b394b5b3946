/*
 * Wraps a pixel buffer in an SDL surface, without copying it, and has SDL_image write it out as a
 * PNG.
 */
#include "engine/render/Png.h"

#include "engine/Log.h"
#include "engine/render/SdlHandles.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

bool SavePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    // Four bytes per pixel: a 2x2 picture needs 16. A longer buffer passes and its tail is
    // ignored. The cast makes the product size_t, so large sizes do not overflow int.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        LogError("png: no picture to save to " + path);
        return false;
    }
    // The surface only borrows the pixels; SDL writes nothing into them.
    SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height,
                                                             32, width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        LogError("png: cannot write " + path + ": " + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace engine
