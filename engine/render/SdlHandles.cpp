/*
 * Pairs each SDL object type with the SDL call that frees it; unique_ptr does not call these for
 * null.
 */
#include "engine/render/SdlHandles.h"

#include <SDL.h>

namespace engine {

void SdlDeleter::operator()(SDL_Renderer* p) const {
    SDL_DestroyRenderer(p);
}
void SdlDeleter::operator()(SDL_Surface* p) const {
    SDL_FreeSurface(p);
}
void SdlDeleter::operator()(SDL_Texture* p) const {
    SDL_DestroyTexture(p);
}
void SdlDeleter::operator()(SDL_Window* p) const {
    SDL_DestroyWindow(p);
}

} // namespace engine
