#include "engine/text/FontLibrary.h"

#include "engine/Runtime.h"
#include "engine/text/LineBreak.h"

#include <algorithm>

namespace engine {

namespace {

uint64_t GlyphKey(int face, int size, bool bold, char32_t cp) {
    return (FontFaces::SizedKey(face, size, bold) << 21) | (cp & 0x1FFFFF);
}

} // namespace

FontLibrary& FontLibrary::Get() {
    return Runtime::Current().Singleton<FontLibrary>();
}

FontLibrary::FontLibrary(int atlasPageSize, int atlasMaxPages) : atlas_(atlasPageSize, atlasMaxPages) {
    atlas_.onPageCleared = [this](int page) {
        for (auto& [key, g] : glyphs_)
            std::erase_if(g.placements, [&](const GlyphPlacement& p) { return p.page == page; });
    };
}

FontPtr FontLibrary::defaultFont() {
    if (!default_) {
        default_ = Font::FromFamily(Font::kDefaultFamily);
        default_->name = "Default";
    }
    return default_;
}

const GlyphInfo& FontLibrary::Glyph(int face, int size, bool bold, char32_t cp) {
    size = std::clamp(size, 1, kMaxPixelSize);
    auto [it, added] = glyphs_.try_emplace(GlyphKey(face, size, bold, cp));
    GlyphInfo& g = it->second;
    if (!added) {
        // Inked but placed nowhere: its page was recycled.
        if (!g.hasInk() || !g.placements.empty()) {
            atlas_.Touch(g);
            return g;
        }
        g = GlyphInfo{};
    }
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return g; // controls take no room
    FontFaces::Sized& s = faces_.At(face, size, bold);
    if (!s.font) {
        g.advance = IsBreakableEverywhere(cp) ? size : IsBreakingSpace(cp) ? size / 4 : size / 2;
        return g;
    }
    GlyphBitmap& b = bitmap_;
    if (faces_.Rasterise(faces_.Drawing(s, face, bold, cp), cp, g.advance, b))
        atlas_.Place(g, b.left, b.top, b.width, b.height, b.alpha.data());
    return g;
}

} // namespace engine
