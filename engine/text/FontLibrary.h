#pragma once
// The running game's fonts and glyphs: fonts resolved once per family, opened once per pixel
// size and style with SDL_ttf, and each glyph rasterised into the glyph atlas on first use (and
// again when the page that held it was recycled). One per runtime (Runtime::Singleton), so every
// test starts with an empty cache.

#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;
typedef struct _FcConfig FcConfig;

namespace engine {

// Vertical metrics of a font at one size, in pixels.
struct FontMetrics {
    int ascent = 0;  // above the baseline
    int descent = 0; // below the baseline, positive
    int lineSkip = 0;
    int height() const { return ascent + descent; }
};

struct GlyphPlacement {
    int page = 0;
    int x = 0, y = 0; // in atlas pixels, from the page's top-left
};

struct GlyphInfo {
    int advance = 0;
    // The inked box: `left` from the pen, `top` above the baseline; zero size for blanks.
    int left = 0, top = 0;
    int width = 0, height = 0;
    // Where its pixels are: usually one page; a copy on a later page when a label needed it there.
    // Placements on a recycled page are dropped; the glyph is rasterised again when next asked for.
    std::vector<GlyphPlacement> placements;

    bool hasInk() const { return width > 0 && height > 0; }
    const GlyphPlacement* PlacementOn(int page) const {
        for (const auto& p : placements)
            if (p.page == page) return &p;
        return nullptr;
    }
};

class FontLibrary {
public:
    static constexpr int kMaxPixelSize = 300; // larger sizes are laid out and drawn at this one

    static FontLibrary& Get();

    explicit FontLibrary(int atlasPageSize = GlyphAtlas::kDefaultPageSize,
                         int atlasMaxPages = GlyphAtlas::kDefaultMaxPages);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    FontPtr defaultFont();

    // A small id for a font's face (same family or same bytes: same id); -1 when no font
    // could be found at all, in which case layout runs on estimated metrics and draws nothing.
    int FaceOf(const Font* font);
    // The file a face was loaded from ("" for one loaded from bytes).
    std::string FacePath(int face) const;

    const FontMetrics& Metrics(int face, int pixelSize, bool bold);
    // The glyph of `cp`, rasterised on first use. The reference stays valid; its placements
    // stay valid until the next GatherOnOnePage (a label's glyphs are asked for, then gathered).
    const GlyphInfo& Glyph(int face, int pixelSize, bool bold, char32_t cp);

    // Makes every inked glyph of `glyphs` available on the current atlas page (copying glyphs
    // from other pages where needed, or opening the next page) and answers that page; -1 when
    // none has ink. The page is not
    // recycled while someone holds its texture (a label drawing from it). Ends the label: pages
    // its glyphs were on become candidates for recycling again.
    int GatherOnOnePage(const std::vector<const GlyphInfo*>& glyphs);

    GlyphAtlas& atlas() { return atlas_; }
    // Whether fontconfig's settings were read in this run (a family found before needs none).
    bool fontconfigLoaded() const { return fontconfig_ != nullptr; }
    // Glyphs rasterised so far (a glyph is rasterised once).
    int rasterisedCount() const { return rasterised_; }

private:
    struct Face;
    struct Sized;
    std::optional<std::pair<std::string, int>> FindFontFile(const std::string& family);
    // The files fontconfig found for families in earlier runs, in the cache folder: reading its
    // settings costs some 10 ms of every start, and a family's file rarely moves. A remembered
    // file is used while its size and time are as they were.
    struct Remembered {
        std::string path;
        int index = 0;
        uintmax_t size = 0;
        int64_t mtime = 0;
    };
    std::optional<std::pair<std::string, int>> RememberedFile(const std::string& family);
    void Remember(const std::string& family, const std::pair<std::string, int>& file);
    void LoadRemembered();
    void WriteRemembered();
    // A face whose remembered file does not open: the file is forgotten and fontconfig asked
    // again; true when the face now names another file.
    bool LookUpAgain(int face);
    FcConfig* Fontconfig();
    int FallbackFaceFor(char32_t cp);
    int FaceOfFile(const std::string& path, int index);
    Sized* SizedFont(int face, int pixelSize, bool bold);
    void Rasterise(Sized& font, char32_t cp, GlyphInfo& g);
    bool PlaceOn(int page, GlyphInfo& g);
    // The next page for new glyphs; forgets the placements on it when it was recycled.
    int NextPage();
    int GatherPage(const std::vector<const GlyphInfo*>& glyphs);
    void Touch(const GlyphInfo& g);

    // fontconfig's set-up of our own, so that it goes with the library.
    std::unique_ptr<FcConfig, void (*)(FcConfig*)> fontconfig_{nullptr, nullptr};
    std::vector<std::unique_ptr<Face>> faces_;
    std::unordered_map<std::string, int> facesByFamily_;
    std::unordered_map<const std::string*, int> facesByData_;
    std::unordered_map<uint64_t, std::unique_ptr<Sized>> sized_;
    std::unordered_map<uint64_t, GlyphInfo> glyphs_;
    std::unordered_map<char32_t, int> fallbackFaces_;
    std::optional<std::unordered_map<std::string, Remembered>> remembered_; // read on first use
    GlyphAtlas atlas_;
    FontPtr default_;
    Sized* lastSized_ = nullptr;
    uint64_t lastSizedKey_ = ~0ull;
    int rasterised_ = 0;
    // Advanced per gathered label; pages used since the last gather are never recycled.
    uint64_t use_ = 1;
    bool ttfReady_ = false;
};

} // namespace engine
