#include "engine/text/GlyphAtlas.h"

#include "engine/Log.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
// The page's first pixels stay empty: zero texture coordinates (the reserved squares of quad
// tags and the empty quads of markup) then sample nothing.
constexpr int kReservedCorner = 2;
} // namespace

int GlyphAtlas::OpenPage() {
    Page p;
    // White everywhere, transparent: filtered edges fade to white, never to black.
    std::vector<uint8_t> px(static_cast<size_t>(pageSize_) * pageSize_ * 4);
    for (size_t i = 0; i < px.size(); i += 4)
        px[i] = px[i + 1] = px[i + 2] = 255, px[i + 3] = 0;
    p.texture = std::make_shared<Texture>(pageSize_, pageSize_, std::move(px));
    p.texture->name = "GlyphAtlas" + std::to_string(pages_.size());
    p.nextY = kReservedCorner;
    pages_.push_back(std::move(p));
    return pageCount() - 1;
}

void GlyphAtlas::Clear(Page& p) {
    auto& px = p.texture->mutablePixels();
    // Only rows that shelves used were written (colour stays white everywhere).
    const size_t end = static_cast<size_t>(p.nextY) * pageSize_ * 4;
    for (size_t i = 3; i < end; i += 4)
        px[i] = 0;
    p.texture->MarkChanged();
    p.shelves.clear();
    p.nextY = kReservedCorner;
    ++recycled_;
}

int GlyphAtlas::currentPage() {
    if (current_ < 0) current_ = OpenPage();
    return current_;
}

int GlyphAtlas::NextPage(uint64_t protectedUse, bool* cleared) {
    if (cleared) *cleared = false;
    if (pageCount() < maxPages_) return current_ = OpenPage();
    int victim = -1;
    for (int i = 0; i < pageCount(); ++i) {
        const Page& p = pages_[static_cast<size_t>(i)];
        // The atlas's own reference is the only one: no label draws from it.
        if (i == current_ || p.texture.use_count() > 1 || p.lastUse >= protectedUse) continue;
        if (victim < 0 || p.lastUse < pages_[static_cast<size_t>(victim)].lastUse) victim = i;
    }
    if (victim < 0) {
        ++overflow_;
        return current_ = OpenPage();
    }
    Clear(pages_[static_cast<size_t>(victim)]);
    if (cleared) *cleared = true;
    return current_ = victim;
}

std::optional<GlyphAtlas::Spot> GlyphAtlas::Allocate(int pageIndex, int w, int h) {
    Page& p = pages_[static_cast<size_t>(pageIndex)];
    int pw = w + 2 * kPadding, ph = h + 2 * kPadding;
    if (pw > pageSize_ - kReservedCorner || ph > pageSize_ - kReservedCorner) return std::nullopt;
    // The lowest shelf the bitmap fits in, not much taller than it (so small glyphs don't
    // waste tall shelves).
    Shelf* best = nullptr;
    for (auto& s : p.shelves)
        if (s.height >= ph && s.height <= ph + ph / 2 + 2 && pageSize_ - s.x >= pw &&
            (!best || s.height < best->height))
            best = &s;
    if (!best) {
        if (pageSize_ - p.nextY < ph) return std::nullopt;
        p.shelves.push_back({p.nextY, ph, kReservedCorner});
        p.nextY += ph;
        best = &p.shelves.back();
    }
    Spot spot{pageIndex, best->x + kPadding, best->y + kPadding};
    best->x += pw;
    return spot;
}

void GlyphAtlas::Write(Spot at, int w, int h, const uint8_t* alpha) {
    Texture& t = *pages_[static_cast<size_t>(at.page)].texture;
    auto& px = t.mutablePixels();
    for (int y = 0; y < h; ++y) {
        uint8_t* row = px.data() + (static_cast<size_t>(at.y + y) * pageSize_ + at.x) * 4;
        const uint8_t* src = alpha + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x)
            row[x * 4 + 3] = src[x];
    }
    t.MarkChanged();
}

void GlyphAtlas::Copy(Spot from, Spot to, int w, int h) {
    const auto& src = pages_[static_cast<size_t>(from.page)].texture->pixels();
    Texture& t = *pages_[static_cast<size_t>(to.page)].texture;
    auto& dst = t.mutablePixels();
    for (int y = 0; y < h; ++y)
        std::memcpy(dst.data() + (static_cast<size_t>(to.y + y) * pageSize_ + to.x) * 4,
                    src.data() + (static_cast<size_t>(from.y + y) * pageSize_ + from.x) * 4,
                    static_cast<size_t>(w) * 4);
    t.MarkChanged();
}

bool GlyphAtlas::Place(GlyphInfo& g, int left, int top, int w, int h, const uint8_t* alpha) {
    auto spot = Allocate(currentPage(), w, h);
    if (!spot) spot = Allocate(NextGlyphPage(), w, h);
    if (!spot) {
        LogError("font library: a glyph is larger than an atlas page");
        return false;
    }
    Touch(spot->page, use_);
    Write(*spot, w, h, alpha);
    g.left = left;
    g.top = top;
    g.width = w;
    g.height = h;
    g.placements.push_back({spot->page, spot->x, spot->y});
    return true;
}

int GlyphAtlas::NextGlyphPage() {
    bool cleared = false;
    const int overflowBefore = overflow_;
    int page = NextPage(use_, &cleared);
    if (cleared && onPageCleared) onPageCleared(page);
    if (overflowBefore == 0 && overflow_ > 0)
        LogWarning("font library: every glyph page is held by a label; the atlas grows past its bound");
    return page;
}

// The first placement is what copies are made from; the pages of other copies stay free to be
// recycled (a glyph every screen shows has copies on most pages).
bool GlyphAtlas::PlaceOn(int page, const GlyphInfo& g) {
    if (!g.hasInk() || g.PlacementOn(page)) return true;
    auto spot = Allocate(page, g.width, g.height);
    if (!spot) return false;
    const GlyphPlacement& from = g.placements.front();
    Copy({from.page, from.x, from.y}, *spot, g.width, g.height);
    g.placements.push_back({page, spot->x, spot->y});
    return true;
}

int GlyphAtlas::GatherOnOnePage(const std::vector<const GlyphInfo*>& glyphs) {
    int page = GatherPage(glyphs);
    if (page >= 0) Touch(page, use_);
    ++use_;
    return page;
}

int GlyphAtlas::GatherPage(const std::vector<const GlyphInfo*>& glyphs) {
    if (std::none_of(glyphs.begin(), glyphs.end(),
                     [](const GlyphInfo* g) { return g->hasInk() && !g->placements.empty(); }))
        return -1;
    // The label draws from the current page, its glyphs copied there if they were elsewhere: the
    // labels on screen then hold the newest pages only, and the older ones are free to be
    // recycled. Their pages were used for this label, so the fresh page is never one of them.
    auto placeAll = [&](int page) {
        for (const GlyphInfo* g : glyphs)
            if (g->hasInk() && !g->placements.empty() && !PlaceOn(page, *g)) return false;
        return true;
    };
    int page = currentPage();
    if (placeAll(page)) return page;
    page = NextGlyphPage();
    if (!placeAll(page)) LogError("font library: a label's glyphs do not fit on one atlas page");
    return page;
}

} // namespace engine
