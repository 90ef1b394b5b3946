#pragma once
// Pages of rasterised glyphs: RGBA textures, white with the glyph's coverage as alpha (so the
// vertex colour tints it), packed in shelves. The atlas holds a bounded number of pages: when
// they are all full, the page used longest ago that no label holds is cleared and filled again
// (its texture object stays the same; the glyphs' placements on it are dropped). A label's
// glyphs are gathered on one page, so that it draws from one texture.

#include "engine/render/Texture.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine {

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
    // The atlas's to change, also through a label's const view of its glyphs.
    mutable std::vector<GlyphPlacement> placements;

    bool hasInk() const { return width > 0 && height > 0; }
    const GlyphPlacement* PlacementOn(int page) const {
        for (const auto& p : placements)
            if (p.page == page) return &p;
        return nullptr;
    }
};

class GlyphAtlas {
public:
    // Each page is filled when opened (4 MB at 1024, four times that at 2048, a cost of every
    // start); 1024 holds some 600 glyphs of 36 px, more than any one label shows.
    static constexpr int kDefaultPageSize = 1024;
    // A screen shows a few hundred distinct glyphs; the rest of the pages cache earlier ones.
    static constexpr int kDefaultMaxPages = 8;
    // Around each glyph, so that filtering never picks up a neighbour.
    static constexpr int kPadding = 1;

    struct Spot {
        int page = 0;
        int x = 0, y = 0;
    };

    explicit GlyphAtlas(int pageSize = kDefaultPageSize, int maxPages = kDefaultMaxPages)
        : pageSize_(pageSize), maxPages_(maxPages < 1 ? 1 : maxPages) {}

    int pageSize() const { return pageSize_; }
    int maxPages() const { return maxPages_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    const TexturePtr& page(int index) const { return pages_[static_cast<size_t>(index)].texture; }
    // The page new glyphs go to; opens the first page when there is none.
    int currentPage();

    // A page for new glyphs, made the current one: a new page while under the bound, else the
    // least recently used page that no label holds and that was not used since `protectedUse`
    // (it comes back cleared; `*cleared` says so). Over the bound only when every page is held.
    int NextPage(uint64_t protectedUse, bool* cleared);
    // Marks a page as used at `use` (a counter the library advances per label).
    void Touch(int page, uint64_t use) { pages_[static_cast<size_t>(page)].lastUse = use; }
    // Pages opened beyond the bound because every page was held.
    int overflowCount() const { return overflow_; }
    // Pages cleared for reuse so far.
    int recycledCount() const { return recycled_; }

    // Room for a w×h bitmap on `page`; none when it is full (or the bitmap larger than a page).
    std::optional<Spot> Allocate(int page, int w, int h);
    // Coverage values, one byte a pixel, `w` a row.
    void Write(Spot at, int w, int h, const uint8_t* alpha);
    // Copies a placed bitmap to another spot (a glyph needed on a second page).
    void Copy(Spot from, Spot to, int w, int h);

    // Glyphs. The owner of the glyph records drops their placements on a page cleared for reuse.
    std::function<void(int page)> onPageCleared;
    // Places a new glyph's coverage (`w` a row) on the current page, or the next one, and gives
    // `g` its box and placement; false (logged) when it is larger than a page.
    bool Place(GlyphInfo& g, int left, int top, int w, int h, const uint8_t* alpha);
    // Marks the page of the glyph's first placement as used by the current label.
    void Touch(const GlyphInfo& g) {
        if (!g.placements.empty()) Touch(g.placements.front().page, use_);
    }
    // Makes every inked glyph of `glyphs` available on the current page (copying glyphs from
    // other pages where needed, or opening the next page) and answers that page; -1 when none
    // has ink. The page is not recycled while someone holds its texture (a label drawing from
    // it). Ends the label: pages its glyphs were on become candidates for recycling again.
    int GatherOnOnePage(const std::vector<const GlyphInfo*>& glyphs);

private:
    struct Shelf {
        int y, height, x;
    };
    struct Page {
        TexturePtr texture;
        std::vector<Shelf> shelves;
        int nextY = 0;
        uint64_t lastUse = 0;
    };
    int OpenPage();
    void Clear(Page& p);
    // The next page for new glyphs; forgets the placements on it when it was recycled.
    int NextGlyphPage();
    bool PlaceOn(int page, const GlyphInfo& g);
    int GatherPage(const std::vector<const GlyphInfo*>& glyphs);

    int pageSize_;
    int maxPages_;
    std::vector<Page> pages_;
    int current_ = -1;
    int overflow_ = 0;
    int recycled_ = 0;
    // Advanced per gathered label; pages used since the last gather are never recycled.
    uint64_t use_ = 1;
};

} // namespace engine
