#pragma once
// Pages of rasterised glyphs: RGBA textures, white with the glyph's coverage as alpha (so the
// vertex colour tints it), packed in shelves. Pages are never resized or cleared, so texture
// coordinates handed out stay valid for the library's life.

#include "engine/render/Texture.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class GlyphAtlas {
public:
    // Each page is filled when opened (4 MB at 1024, four times that at 2048, a cost of every
    // start); 1024 holds some 600 glyphs of 36 px, more than any one label shows.
    static constexpr int kDefaultPageSize = 1024;
    // Around each glyph, so that filtering never picks up a neighbour.
    static constexpr int kPadding = 1;

    struct Spot {
        int page = 0;
        int x = 0, y = 0;
    };

    explicit GlyphAtlas(int pageSize = kDefaultPageSize) : pageSize_(pageSize) {}

    int pageSize() const { return pageSize_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    const TexturePtr& page(int index) const { return pages_[static_cast<size_t>(index)].texture; }
    // The page new glyphs go to; opens the first page when there is none.
    int newestPage();
    int OpenPage();

    // Room for a w×h bitmap on `page`; none when it is full (or the bitmap larger than a page).
    std::optional<Spot> Allocate(int page, int w, int h);
    // Coverage values, one byte a pixel, `w` a row.
    void Write(Spot at, int w, int h, const uint8_t* alpha);
    // Copies a placed bitmap to another spot (a glyph needed on a second page).
    void Copy(Spot from, Spot to, int w, int h);

private:
    struct Shelf {
        int y, height, x;
    };
    struct Page {
        TexturePtr texture;
        std::vector<Shelf> shelves;
        int nextY = 0;
    };
    int pageSize_;
    std::vector<Page> pages_;
};

} // namespace engine
