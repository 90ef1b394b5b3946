#pragma once
// Owning handles for SDL objects, so that SDL headers stay out of the engine's headers and every
// SDL object has exactly one owner.

#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

struct SdlDeleter {
    void operator()(SDL_Renderer* p) const;
    void operator()(SDL_Surface* p) const;
    void operator()(SDL_Texture* p) const;
    void operator()(SDL_Window* p) const;
};

using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;

} // namespace engine
