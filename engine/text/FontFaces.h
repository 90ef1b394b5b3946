#pragma once
// The faces the running game has opened: one per family or font data, each opened once per pixel
// size and style with SDL_ttf from its bytes in memory, and the glyphs rasterised from them. A
// face that cannot be opened is laid out on estimated metrics and draws nothing.

#include "engine/text/Font.h"
#include "engine/text/FontFinder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Vertical metrics of a font at one size, in pixels.
struct FontMetrics {
    int ascent = 0;  // above the baseline
    int descent = 0; // below the baseline, positive
    int lineSkip = 0;
    int height() const { return ascent + descent; }
};

// A rasterised glyph's inked box (`left` from the pen, `top` above the baseline) and its
// coverage, one byte a pixel, `width` a row.
struct GlyphBitmap {
    int left = 0, top = 0;
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
};

class FontFaces {
public:
    static constexpr int kMaxPixelSize = 300; // larger sizes are laid out and drawn at this one

    struct CloseFont {
        void operator()(TTF_Font* font) const;
    };
    // A face at one pixel size and style.
    struct Sized {
        std::unique_ptr<TTF_Font, CloseFont> owned;
        TTF_Font* font = nullptr; // owned's; none: metrics are estimated and nothing is drawn
        int size = 0;
        FontMetrics metrics;
    };

    FontFaces();
    ~FontFaces();
    FontFaces(const FontFaces&) = delete;
    FontFaces& operator=(const FontFaces&) = delete;

    // Same family or same bytes: same face; -1 when no font could be found at all.
    int FaceOf(const Font& font);
    std::string FacePath(int face) const;
    // The face at a size, opened on first use; `size` is clamped to 1..kMaxPixelSize.
    Sized& At(int face, int size, bool bold);
    // The sized face that draws `cp`: `s` itself, or an installed font at the same size when `s`
    // has no ink for it.
    Sized& Drawing(Sized& s, int face, bool bold, char32_t cp);
    // Renders `cp`: its advance always, and true with its bitmap when it has ink.
    bool Rasterise(const Sized& s, char32_t cp, int& advance, GlyphBitmap& out);

    static uint64_t SizedKey(int face, int size, bool bold) {
        return (static_cast<uint64_t>(face + 1) << 16) | (static_cast<uint64_t>(size) << 1) |
               (bold ? 1u : 0u);
    }

    bool fontconfigLoaded() const { return finder_.fontconfigLoaded(); }
    // Glyphs rasterised so far.
    int rasterisedCount() const { return rasterised_; }

private:
    struct Face;
    int FaceOfFile(const FontFile& file);
    int FallbackFaceFor(char32_t cp);
    void Open(Sized& slot, int face, int size, bool bold);
    // A face whose remembered file does not open: the file is forgotten and looked up again; true
    // when the face now names another file.
    bool LookUpAgain(int face);

    FontFinder finder_;
    std::vector<std::unique_ptr<Face>> faces_;
    std::unordered_map<std::string, int> facesByFamily_;
    std::unordered_map<const std::string*, int> facesByData_;
    std::unordered_map<uint64_t, std::unique_ptr<Sized>> sized_;
    std::unordered_map<char32_t, int> fallbackFaces_;
    Sized* lastSized_ = nullptr;
    uint64_t lastSizedKey_ = ~0ull;
    int rasterised_ = 0;
    bool ttfReady_ = false;
};

} // namespace engine
