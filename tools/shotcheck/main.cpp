// Checks that a screenshot actually shows a window: not blank, with a spread of colours, and
// with dark ink (text) covering at least a small share of the picture.
//   shotcheck FILE.png [--min-ink PERCENT] [--min-colours N]

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: shotcheck FILE.png [--min-ink PERCENT] [--min-colours N]\n");
        return 2;
    }
    double minInk = 0.3;
    size_t minColours = 64;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--min-ink")) minInk = std::atof(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--min-colours")) minColours = static_cast<size_t>(std::atol(argv[i + 1]));
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "shotcheck: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return 1;
    std::unordered_set<uint32_t> colours;
    size_t ink = 0, total = static_cast<size_t>(s->w) * s->h;
    for (int y = 0; y < s->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const uint8_t* p = row + x * 4;
            colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
            if (p[0] + p[1] + p[2] < 3 * 90) ++ink;
        }
    }
    double inkPercent = total ? 100.0 * ink / total : 0;
    std::printf("shotcheck: %s %dx%d, %zu colours, ink %.2f%%\n", argv[1], s->w, s->h, colours.size(), inkPercent);
    SDL_FreeSurface(s);
    if (colours.size() < minColours) {
        std::fprintf(stderr, "shotcheck: too few colours (%zu < %zu): the window did not draw\n", colours.size(), minColours);
        return 1;
    }
    if (inkPercent < minInk) {
        std::fprintf(stderr, "shotcheck: too little ink (%.2f%% < %.2f%%): no text drawn\n", inkPercent, minInk);
        return 1;
    }
    return 0;
}
