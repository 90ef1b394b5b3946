/*
 * Turns fonts into numbered faces, opens them at a pixel size and style, and renders single glyphs
 * to coverage bitmaps. A caller takes a number from FaceOf, gives it to At for a sized font, lets
 * Drawing swap in an installed font where a character has no ink, and passes the result to
 * Rasterise. The numbers are indexes into faces_, which grows but never shrinks, so the lookup
 * maps can keep them. Failures are kept as well: a family without a font is stored as -1 and a
 * face that does not open is flagged, and both lead to estimated metrics.
 */
#include "engine/text/FontFaces.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/text/LineBreak.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <climits>

namespace engine {

namespace {

// Marks and joiners that take no room; a font without them would draw its missing-glyph box.
bool IsZeroWidth(char32_t c) {
    return (c >= 0x200B && c <= 0x200F) || (c >= 0x2060 && c <= 0x2064) || (c >= 0xFE00 && c <= 0xFE0F) ||
           c == 0xFEFF || (c >= 0xE0100 && c <= 0xE01EF);
}

// Some fonts list a character but draw nothing for it (the game's font does so for ǎ, ǐ, ǔ).
bool HasInk(TTF_Font* font, char32_t cp) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (!TTF_GlyphIsProvided32(font, cp)) return false;
    if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return false;
    // A box without area means that nothing would be drawn, even though the font lists the
    // character.
    return maxx > minx && maxy > miny;
}

bool ReadWholeFile(const std::string& path, std::string& out, std::string& why) {
    FileText read = ReadFileText(path);
    if (read.text && !read.text->empty()) {
        out = std::move(*read.text);
        return true;
    }
    out.clear();
    why = read.error.empty() ? std::string("the file is empty") : "the file " + read.error;
    return false;
}

} // namespace

struct FontFaces::Face {
    std::string path; // empty for a font given as bytes
    int index = 0;
    std::shared_ptr<const std::string> data;
    // The file's bytes, read once at the first size opened: every size is opened from memory, so
    // FreeType's many small reads never reach the file system.
    std::string fileBytes;
    bool failed = false; // opening it failed once: don't retry (and don't log again)
};

void FontFaces::CloseFont::operator()(TTF_Font* font) const {
    TTF_CloseFont(font);
}

FontFaces::FontFaces() {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) LogError(std::string("font library: TTF_Init failed: ") + TTF_GetError());
}

FontFaces::~FontFaces() {
    sized_.clear(); // closes the fonts before the library goes
    // SDL_ttf counts its initialisations, so a quit is due only for an init that succeeded.
    if (ttfReady_) TTF_Quit();
}

// Two families that resolve to the same file and index get one face, and so share its bytes and
// sized fonts. Faces made from asset data have no path and are passed over.
int FontFaces::FaceOfFile(const FontFile& file) {
    for (size_t i = 0; i < faces_.size(); ++i)
        if (!faces_[i]->data && faces_[i]->path == file.path && faces_[i]->index == file.index)
            return static_cast<int>(i);
    auto face = std::make_unique<Face>();
    face->path = file.path;
    face->index = file.index;
    faces_.push_back(std::move(face));
    return static_cast<int>(faces_.size()) - 1;
}

int FontFaces::FaceOf(const Font& font) {
    if (font.data) {
        if (auto it = facesByData_.find(font.data.get()); it != facesByData_.end()) return it->second;
        auto face = std::make_unique<Face>();
        face->data = font.data;
        face->index = font.faceIndex;
        faces_.push_back(std::move(face));
        // The key is a plain address. The face holds a shared pointer to the same string, so the
        // address cannot be reused by other data while this entry exists.
        return facesByData_[font.data.get()] = static_cast<int>(faces_.size()) - 1;
    }
    const std::string& family = font.family.empty() ? std::string(Font::kDefaultFamily) : font.family;
    if (auto it = facesByFamily_.find(family); it != facesByFamily_.end()) return it->second;
    int id = -1;
    if (auto file = finder_.Find(family))
        id = FaceOfFile(*file);
    else
        LogError("no font found for family \"" + family + "\": text is laid out but not drawn");
    // A failed lookup is stored too, so the search and its error message happen once per family.
    facesByFamily_[family] = id;
    return id;
}

std::string FontFaces::FacePath(int face) const {
    if (face < 0 || face >= static_cast<int>(faces_.size())) return {};
    return faces_[static_cast<size_t>(face)]->path;
}

int FontFaces::FallbackFaceFor(char32_t cp) {
    if (auto it = fallbackFaces_.find(cp); it != fallbackFaces_.end()) return it->second;
    int id = -1;
    if (auto file = finder_.FileWith(cp)) id = FaceOfFile(*file);
    // Stores -1 when no installed font has the character, so fontconfig is not searched again for
    // it.
    fallbackFaces_[cp] = id;
    return id;
}

// Changes the face in place, so its number stays valid in the maps. It gives up for asset data,
// for a file that was not in the remembered list, and when the new lookup returns the same path. A
// face reached only as a character fallback has no family to look up and also ends in false.
bool FontFaces::LookUpAgain(int face) {
    Face& f = *faces_[static_cast<size_t>(face)];
    if (f.data || !finder_.Forget(f.path)) return false;
    for (const auto& [family, id] : facesByFamily_) {
        if (id != face) continue;
        auto file = finder_.Find(family);
        if (!file || file->path == f.path) return false;
        f.path = file->path;
        f.index = file->index;
        f.fileBytes.clear();
        return true;
    }
    return false;
}

FontFaces::Sized& FontFaces::At(int face, int size, bool bold) {
    // Clamping comes before the key is built, so oversized requests share one slot and the size
    // stays within its bits. Face 2 at size 20 in bold gives (3 << 16) | 40 | 1 = 196649, and face
    // -1 puts zero in the upper part.
    size = std::clamp(size, 1, kMaxPixelSize);
    uint64_t key = SizedKey(face, size, bold);
    // Consecutive calls for the same face, size and style skip the map. The initial key has all
    // bits set, which no clamped size can produce.
    if (key == lastSizedKey_) return *lastSized_;
    auto& slot = sized_[key];
    if (!slot) {
        // The Sized lives on the heap, so references handed out earlier and lastSized_ survive a
        // rehash of the map. Drawing relies on this when it calls At while holding another Sized.
        slot = std::make_unique<Sized>();
        Open(*slot, face, size, bold);
    }
    lastSizedKey_ = key;
    lastSized_ = slot.get();
    return *lastSized_;
}

void FontFaces::Open(Sized& slot, int face, int size, bool bold) {
    slot.size = size;
    Face* f = face >= 0 && face < static_cast<int>(faces_.size()) ? faces_[static_cast<size_t>(face)].get()
                                                                  : nullptr;
    if (f && !f->failed && ttfReady_) {
        std::string why;
        // May run twice: it reads the path and index through f, so the second run sees what
        // LookUpAgain changed.
        auto open = [&] {
            const std::string* bytes = f->data ? f->data.get() : &f->fileBytes;
            if (!f->data && f->fileBytes.empty() && !ReadWholeFile(f->path, f->fileBytes, why)) bytes = nullptr;
            // SDL takes the length as an int, so a larger buffer could not be described to it.
            if (bytes && bytes->size() > static_cast<size_t>(INT_MAX)) {
                why = "the font is too large";
                bytes = nullptr;
            }
            if (bytes) {
                // The stream reads the bytes in place and does not copy them, so they must stay
                // where they are while the font is open.
                SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
                if (rw) slot.owned.reset(TTF_OpenFontIndexRW(rw, 1, size, f->index)); // closes rw
                if (!slot.owned) why = TTF_GetError();
            }
        };
        open();
        if (!slot.owned && LookUpAgain(face)) open();
        slot.font = slot.owned.get();
        if (!slot.font) {
            // The flag belongs to the face and not to the size, so sizes asked for later go
            // straight to the estimated metrics.
            f->failed = true;
            LogError(std::string("font library: cannot open ") + (f->data ? "font data" : f->path) + ": " +
                     why);
        }
    }
    if (slot.font) {
        if (bold) TTF_SetFontStyle(slot.font, TTF_STYLE_BOLD);
        slot.metrics.ascent = TTF_FontAscent(slot.font);
        // SDL_ttf reports the descent as a negative number below the baseline, while FontMetrics
        // keeps it positive.
        slot.metrics.descent = -TTF_FontDescent(slot.font);
        slot.metrics.lineSkip = TTF_FontLineSkip(slot.font);
    } else {
        // Estimates in 28ths of the size, where adding 14 rounds to the nearest pixel: size 20
        // gives ascent 554 / 28 = 19, descent 134 / 28 = 4 and a line of 23.
        slot.metrics.ascent = (size * 27 + 14) / 28;
        slot.metrics.descent = (size * 6 + 14) / 28;
        slot.metrics.lineSkip = slot.metrics.height();
    }
}

// Spaces and zero-width marks have no ink by nature, so they stay with the face and never start a
// fallback search.
FontFaces::Sized& FontFaces::Drawing(Sized& s, int face, bool bold, char32_t cp) {
    if (!s.font || IsZeroWidth(cp) || IsBreakingSpace(cp) || HasInk(s.font, cp)) return s;
    int fallback = FallbackFaceFor(cp);
    if (fallback < 0 || fallback == face) return s;
    Sized& f = At(fallback, s.size, bold);
    // The fallback has to show ink itself; otherwise the original face is kept.
    return f.font && HasInk(f.font, cp) ? f : s;
}

bool FontFaces::Rasterise(const Sized& s, char32_t cp, int& advance, GlyphBitmap& out) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (TTF_GlyphMetrics32(s.font, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) return false;
    if (IsZeroWidth(cp) && !TTF_GlyphIsProvided32(s.font, cp)) return false;
    // Taken while the bold style is still set, before the plain glyph is measured below. The two
    // returns above leave the caller's value untouched.
    advance = adv;
    if (IsBreakingSpace(cp)) return false;

    // SDL_ttf's bold grows the outline inside the plain glyph's box, which cuts the grown rows: round
    // digits lose their bottom. A bold glyph is the plain one drawn and widened here by as much (a
    // 24th of the size each side, the part of a pixel as a fainter edge); its advance stays the bold one.
    const int style = TTF_GetFontStyle(s.font);
    // Size 30 in bold gives growth 1.25, so whole is 1, part is 0.25 and grow is 2. A regular font
    // gives 0 and skips the widening.
    const float growth = (style & TTF_STYLE_BOLD) ? static_cast<float>(s.size) / 24.f : 0;
    const int whole = static_cast<int>(growth);
    const float part = growth - static_cast<float>(whole);
    const int grow = static_cast<int>(std::ceil(growth));
    if (grow) {
        TTF_SetFontStyle(s.font, style & ~TTF_STYLE_BOLD);
        // The bitmap comes from the plain glyph, so the pen position needs the plain glyph's minx.
        TTF_GlyphMetrics32(s.font, cp, &minx, &maxx, &miny, &maxy, &adv);
    }
    using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
    SurfacePtr owned{TTF_RenderGlyph32_Blended(s.font, cp, SDL_Color{255, 255, 255, 255}), SDL_FreeSurface};
    // The sized font is shared by later calls, so its style is put back before any return.
    if (grow) TTF_SetFontStyle(s.font, style);
    // alphaAt reads 32-bit pixels with alpha in the top byte, so other formats are converted
    // first. A failed conversion leaves a null surface and ends the call below.
    if (owned && owned->format->format != SDL_PIXELFORMAT_ARGB8888)
        owned.reset(SDL_ConvertSurfaceFormat(owned.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!owned) return false;
    SDL_Surface* surf = owned.get();
    ++rasterised_;
    SDL_LockSurface(surf);
    auto alphaAt = [&](int x, int y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surf->pixels) + y * surf->pitch);
        return static_cast<uint8_t>(row[x] >> 24);
    };
    // The surface is a whole line tall; keep only the inked box.
    int x0 = surf->w, y0 = surf->h, x1 = -1, y1 = -1;
    for (int y = 0; y < surf->h; ++y)
        for (int x = 0; x < surf->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    // x1 is still -1 when no pixel had any alpha.
    bool inked = x1 >= 0;
    if (inked) {
        // The pen sits at the surface's left edge unless the glyph reaches left of it.
        int penX = std::max(0, -minx);
        // The box gets a margin of grow pixels on every side: ink 10 wide with grow 2 becomes 14.
        const int w = x1 - x0 + 1 + 2 * grow, h = y1 - y0 + 1 + 2 * grow;
        out.left = x0 - grow - penX;
        // The baseline lies one ascent below the surface's top: ascent 20 with the first ink in
        // row 5 and no growth gives top 15.
        out.top = TTF_FontAscent(s.font) - (y0 - grow);
        out.width = w;
        out.height = h;
        out.alpha.assign(static_cast<size_t>(w) * h, 0);
        for (int y = grow; y < h - grow; ++y)
            for (int x = grow; x < w - grow; ++x)
                out.alpha[static_cast<size_t>(y) * w + x] = alphaAt(x0 + x - grow, y0 + y - grow);
        if (grow) {
            // The ink's coverage spread by `grow` pixels: a row pass, then a column pass.
            std::vector<uint8_t> line(static_cast<size_t>(std::max(w, h)));
            // Handles count lines that start stride bytes apart, each with length pixels that lie
            // step bytes apart, so one routine serves rows and columns.
            auto spread = [&](int count, int length, int step, int stride) {
                for (int i = 0; i < count; ++i) {
                    uint8_t* p = out.alpha.data() + static_cast<size_t>(i) * stride;
                    for (int k = 0; k < length; ++k) {
                        // The strongest coverage within whole pixels is taken in full, and the
                        // pixel just beyond is scaled by part. At size 30 a lone pixel of 255
                        // gives 255 at distance 1 and 64 at distance 2.
                        uint8_t m = 0;
                        for (int d = std::max(0, k - whole); d <= std::min(length - 1, k + whole); ++d)
                            m = std::max(m, p[static_cast<size_t>(d) * step]);
                        uint8_t edge = 0;
                        if (k - whole - 1 >= 0) edge = p[static_cast<size_t>(k - whole - 1) * step];
                        if (k + whole + 1 < length) edge = std::max(edge, p[static_cast<size_t>(k + whole + 1) * step]);
                        line[static_cast<size_t>(k)] =
                            std::max(m, static_cast<uint8_t>(static_cast<float>(edge) * part + 0.5f));
                    }
                    // Written back after the line is finished, because later pixels still need the
                    // unspread values of earlier ones.
                    for (int k = 0; k < length; ++k)
                        p[static_cast<size_t>(k) * step] = line[static_cast<size_t>(k)];
                }
            };
            spread(h, w, 1, w);
            // Works on the result of the row pass, so the ink also grows diagonally.
            spread(w, h, w, 1);
        }
    }
    SDL_UnlockSurface(surf);
    return inked;
}

} // namespace engine
