#pragma once
// The running game's fonts and glyphs: the glyph of a face, size, style and character
// rasterised once, on first use, into the glyph atlas (and again when the page that held it was
// recycled). Finding font files is FontFinder's, opening faces FontFaces', packing GlyphAtlas'.
// One per runtime (Runtime::Singleton), so every test starts with an empty cache.

#include "engine/text/Font.h"
#include "engine/text/FontFaces.h"
#include "engine/text/GlyphAtlas.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FontLibrary {
public:
    static constexpr int kMaxPixelSize = FontFaces::kMaxPixelSize;

    static FontLibrary& Get();

    explicit FontLibrary(int atlasPageSize = GlyphAtlas::kDefaultPageSize,
                         int atlasMaxPages = GlyphAtlas::kDefaultMaxPages);
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    FontPtr defaultFont();

    // A small id for a font's face (same family or same bytes: same id); -1 when no font
    // could be found at all, in which case layout runs on estimated metrics and draws nothing.
    int FaceOf(const Font* font) { return faces_.FaceOf(font ? *font : *defaultFont()); }
    // The file a face was loaded from ("" for one loaded from bytes).
    std::string FacePath(int face) const { return faces_.FacePath(face); }

    const FontMetrics& Metrics(int face, int pixelSize, bool bold) {
        return faces_.At(face, pixelSize, bold).metrics;
    }
    // The glyph of `cp`, rasterised on first use. The reference stays valid; its placements
    // stay valid until the next GatherOnOnePage (a label's glyphs are asked for, then gathered).
    const GlyphInfo& Glyph(int face, int pixelSize, bool bold, char32_t cp);

    // The label's glyphs on one atlas page (GlyphAtlas::GatherOnOnePage).
    int GatherOnOnePage(const std::vector<const GlyphInfo*>& glyphs) {
        return atlas_.GatherOnOnePage(glyphs);
    }

    GlyphAtlas& atlas() { return atlas_; }
    // Whether fontconfig's settings were read in this run (a family found before needs none).
    bool fontconfigLoaded() const { return faces_.fontconfigLoaded(); }
    // Glyphs rasterised so far (a glyph is rasterised once).
    int rasterisedCount() const { return faces_.rasterisedCount(); }

private:
    // Declared first, so that the fonts close last.
    FontFaces faces_;
    std::unordered_map<uint64_t, GlyphInfo> glyphs_;
    GlyphAtlas atlas_;
    GlyphBitmap bitmap_; // the glyph being placed
    FontPtr default_;
};

} // namespace engine
