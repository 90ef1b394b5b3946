/*
 * Turns a font family or raw font bytes into a small face id, opens that face per pixel size and
 * style, and rasterises glyphs into the pages of an atlas. Text code asks FaceOf for an id, then
 * Metrics and Glyph for each character, then GatherOnOnePage once, which brings the label's glyphs
 * onto one page and ends the label. The counter use_ ties these steps together: pages touched
 * under its current value are held for the label being built. Failures are remembered in the same
 * caches as successes, so a missing font gives estimated metrics and is not searched for again.
 */
#include "engine/text/FontLibrary.h"

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/text/LineBreak.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>

namespace engine {

namespace {

std::string Lower(std::string s) {
    // The lambda takes an unsigned char because tolower is undefined for negative values, which
    // the bytes of a UTF-8 name would be where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

using FontFile = std::pair<std::string, int>; // path, face index

constexpr const char* kRememberedName = "fonts.json";
constexpr size_t kMaxRememberedBytes = 64 * 1024;

// The file's size and modification time, to tell whether it is still the file remembered.
std::optional<std::pair<uintmax_t, int64_t>> FileStamp(const std::string& path) {
    // The error_code overloads report a missing or unreadable file without throwing; either
    // failure gives no stamp, which callers treat as a file that cannot be remembered.
    std::error_code ec;
    uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;
    auto time = std::filesystem::last_write_time(path, ec);
    if (ec) return std::nullopt;
    // The raw tick count of the file clock is compared for equality and never shown as a date, so
    // its epoch and unit don't matter.
    return std::pair{size, static_cast<int64_t>(time.time_since_epoch().count())};
}

std::filesystem::path RememberedPath() {
    // Without a runtime there is no cache folder. The empty path tells the callers to skip reading
    // and writing, and the search goes on without a store.
    return Runtime::Exists() ? Runtime::Current().cacheDir() / kRememberedName : std::filesystem::path{};
}

std::optional<FontFile> FileOf(FcPattern* match) {
    FcChar8* file = nullptr;
    // The string belongs to the pattern, so it is copied into the result before the caller
    // destroys the match.
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
    int index = 0;
    // A pattern without an index leaves the 0 set above, the first face of the file.
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    return FontFile{reinterpret_cast<const char*>(file), index};
}

bool HasFamily(FcPattern* match, const std::string& family) {
    std::string want = Lower(family);
    FcChar8* name = nullptr;
    // A font can carry several family names, for instance one per language, so each is compared
    // until fontconfig reports no further value. The check is needed because the best match may be
    // quite another family.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (name && Lower(reinterpret_cast<const char*>(name)) == want) return true;
    return false;
}

bool HasLang(FcPattern* match, const char* lang) {
    FcLangSet* langs = nullptr;
    if (FcPatternGetLangSet(match, FC_LANG, 0, &langs) != FcResultMatch || !langs) return false;
    // An exact match and the same language for another territory both count; a different language
    // is refused. The set belongs to the pattern and is not freed here.
    return FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(lang)) != FcLangDifferentLang;
}

// fontconfig's best match for a pattern; it always answers something, so callers check it.
FcPattern* Match(FcConfig* config, FcPattern* pattern) {
    // A null configuration would make fontconfig fall back on the process-wide one, so the search
    // stops here instead. A pattern that is returned belongs to the caller, who must destroy it.
    if (!config) return nullptr;
    // Both substitutions must come before the match: the first applies the configured rules and
    // aliases, the second fills in properties still unset.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    return FcFontMatch(config, pattern, &result);
}

} // namespace

FcConfig* FontLibrary::Fontconfig() {
    // Loaded on the first search that needs it. After a failure the pointer stays null, so a later
    // call tries again.
    if (!fontconfig_) {
        // Not the process-wide configuration: ours is freed with the library.
        fontconfig_ = {FcInitLoadConfigAndFonts(), FcConfigDestroy};
        if (!fontconfig_) LogError("font library: fontconfig could not load its configuration");
    }
    return fontconfig_.get();
}

// An installed font that has the character, for one the face lacks (the game's font has no
// pinyin vowels with a caron, say).
int FontLibrary::FallbackFaceFor(char32_t cp) {
    // Answers are kept per character, -1 included, so fontconfig is asked once for a character
    // however many sizes and faces lack it.
    if (auto it = fallbackFaces_.find(cp); it != fallbackFaces_.end()) return it->second;
    int id = -1;
    FcConfig* config = Fontconfig();
    if (FcPattern* p = FcPatternCreate()) {
        FcCharSet* chars = FcCharSetCreate();
        FcCharSetAddChar(chars, static_cast<FcChar32>(cp));
        FcPatternAddCharSet(p, FC_CHARSET, chars);
        // The pattern keeps its own hold on the set, so ours can go at once.
        FcCharSetDestroy(chars);
        if (FcPattern* m = Match(config, p)) {
            FcCharSet* has = nullptr;
            // The match is only the nearest font, so its character set is checked before a face is
            // made for it.
            if (FcPatternGetCharSet(m, FC_CHARSET, 0, &has) == FcResultMatch && has &&
                FcCharSetHasChar(has, static_cast<FcChar32>(cp)))
                if (auto file = FileOf(m)) id = FaceOfFile(file->first, file->second);
            FcPatternDestroy(m);
        }
        FcPatternDestroy(p);
    }
    fallbackFaces_[cp] = id;
    return id;
}

void FontLibrary::LoadRemembered() {
    // The map exists from here on, even if reading fails below. An empty map means "read, nothing
    // known", which keeps the file from being read again at each lookup.
    remembered_.emplace();
    const auto path = RememberedPath();
    if (path.empty()) return;
    auto text = ReadFile(path, kMaxRememberedBytes);
    if (!text) return;
    JsonObjectFault fault{};
    auto j = TryParseJsonObject<nlohmann::json>(*text, kMaxRememberedBytes, 8, fault);
    // Points into the parsed object, so j has to outlive the loop below.
    const nlohmann::json* families = nullptr;
    if (j)
        if (auto f = j->find("families"); f != j->end() && f->is_object()) families = &*f;
    if (!families) {
        LogWarning("font library: " + path.string() +
                   " is not a list of font files; fonts are looked up again");
        return;
    }
    for (const auto& [family, entry] : families->items()) {
        // A malformed entry is skipped alone; the others are still used.
        if (!entry.is_object()) continue;
        auto file = entry.find("file");
        auto index = entry.find("index"), size = entry.find("size"), mtime = entry.find("mtime");
        if (file == entry.end() || !file->is_string() || index == entry.end() || size == entry.end() ||
            mtime == entry.end())
            continue;
        auto i = JsonNumber<int>(*index);
        auto n = JsonNumber<uintmax_t>(*size);
        auto t = JsonNumber<int64_t>(*mtime);
        // All three numbers must fit their types and the index must not be negative, or the family
        // is looked up as if it had never been stored.
        if (i && n && t && *i >= 0) (*remembered_)[family] = {file->get<std::string>(), *i, *n, *t};
    }
}

std::optional<FontFile> FontLibrary::RememberedFile(const std::string& family) {
    if (!remembered_) LoadRemembered();
    auto it = remembered_->find(family);
    if (it == remembered_->end()) return std::nullopt;
    auto stamp = FileStamp(it->second.path);
    // A changed or vanished file counts as unknown, but its entry stays in the map. If the search
    // then finds the family, Remember overwrites the entry under the same name.
    if (!stamp || stamp->first != it->second.size || stamp->second != it->second.mtime) return std::nullopt;
    return FontFile{it->second.path, it->second.index};
}

void FontLibrary::Remember(const std::string& family, const FontFile& file) {
    auto stamp = FileStamp(file.first);
    const auto path = RememberedPath();
    if (!stamp || path.empty()) return;
    // Entries from earlier runs must be in the map before the new one is added, since
    // WriteRemembered replaces the whole file with what the map holds.
    if (!remembered_) LoadRemembered();
    (*remembered_)[family] = {file.first, file.second, stamp->first, stamp->second};
    WriteRemembered();
}

void FontLibrary::WriteRemembered() {
    const auto path = RememberedPath();
    if (path.empty() || !remembered_) return;
    nlohmann::json families = nlohmann::json::object();
    for (const auto& [name, r] : *remembered_)
        families[name] = {{"file", r.path}, {"index", r.index}, {"size", r.size}, {"mtime", r.mtime}};
    WriteFileAtomic(path, nlohmann::json{{"families", families}}.dump());
}

// The family itself (remembered from an earlier run, or found); else a font for Simplified
// Chinese (the game's text); else any font.
std::optional<FontFile> FontLibrary::FindFontFile(const std::string& family) {
    // The cheapest answer comes first: a hit here returns before fontconfig is touched.
    if (auto known = RememberedFile(family)) return known;
    FcConfig* config = Fontconfig();
    std::optional<FontFile> found;
    if (FcPattern* p = FcPatternCreate()) {
        FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        if (FcPattern* m = Match(config, p)) {
            if (HasFamily(m, family)) found = FileOf(m);
            FcPatternDestroy(m);
        }
        FcPatternDestroy(p);
    }
    if (found) {
        // Only a file of the family itself is stored. The substitutes chosen below are not, so a
        // family installed later is found in the next run.
        Remember(family, *found);
        return found;
    }
    if (FcPattern* p = FcPatternCreate()) {
        FcLangSet* langs = FcLangSetCreate();
        FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("zh-cn"));
        FcPatternAddLangSet(p, FC_LANG, langs);
        FcLangSetDestroy(langs);
        if (FcPattern* m = Match(config, p)) {
            if (HasLang(m, "zh-cn")) found = FileOf(m);
            FcPatternDestroy(m);
        }
        FcPatternDestroy(p);
    }
    if (found) {
        LogWarning("font family \"" + family + "\" not installed; using " + found->first);
        return found;
    }
    // The pattern is empty and its match is taken unchecked, since any font is better than none at
    // this point.
    if (FcPattern* p = FcPatternCreate()) {
        if (FcPattern* m = Match(config, p)) {
            found = FileOf(m);
            FcPatternDestroy(m);
        }
        FcPatternDestroy(p);
    }
    if (found) LogWarning("no font for Chinese text is installed; using " + found->first);
    return found;
}

namespace {

// Marks and joiners that take no room; a font without them would draw its missing-glyph box.
bool IsZeroWidth(char32_t c) {
    return (c >= 0x200B && c <= 0x200F) || (c >= 0x2060 && c <= 0x2064) || (c >= 0xFE00 && c <= 0xFE0F) ||
           c == 0xFEFF || (c >= 0xE0100 && c <= 0xE01EF);
}

// Some fonts list a character but draw nothing for it (the game's font does so for ǎ, ǐ, ǔ).
bool HasInk(TTF_Font* font, char32_t cp) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // Asked before the metrics, because a missing character would be measured as the font's
    // missing-glyph box and seem to have ink.
    if (!TTF_GlyphIsProvided32(font, cp)) return false;
    if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return false;
    return maxx > minx && maxy > miny;
}

bool ReadWholeFile(const std::string& path, std::string& out, std::string& why) {
    FileText read = ReadFileText(path);
    // An empty file counts as a failure. SizedFont takes empty fileBytes to mean "not read yet",
    // so success must leave at least one byte.
    if (read.text && !read.text->empty()) {
        out = std::move(*read.text);
        return true;
    }
    out.clear();
    why = read.error.empty() ? std::string("the file is empty") : "the file " + read.error;
    return false;
}

uint64_t SizedKey(int face, int size, bool bold) {
    // Bit 0 is the style, the bits up to 15 the size, the rest the face. Adding 1 turns the
    // missing face -1 into 0. Face 2 at size 28 in bold gives 3 * 65536 + 56 + 1 = 196665. Sizes
    // must be clamped first: 300 gives at most 601 in the low 16 bits, so it cannot run into the
    // face.
    return (static_cast<uint64_t>(face + 1) << 16) | (static_cast<uint64_t>(size) << 1) | (bold ? 1u : 0u);
}

uint64_t GlyphKey(int face, int size, bool bold, char32_t cp) {
    // 21 bits hold every Unicode code point, the highest being 0x10FFFF, so two characters of one
    // sized font cannot share a key.
    return (SizedKey(face, size, bold) << 21) | (cp & 0x1FFFFF);
}

} // namespace

// A font file or a block of bytes, before any size is chosen. Its position in faces_ is the id
// handed out, so faces are appended and never removed or reordered.
struct FontLibrary::Face {
    std::string path; // empty for a font given as bytes
    int index = 0;
    // Null for a face read from a file. Sharing ownership keeps the bytes alive for the fonts
    // opened from them.
    std::shared_ptr<const std::string> data;
    // The file's bytes, read once at the first size opened: every size is opened from memory, so
    // FreeType's many small reads never reach the file system.
    std::string fileBytes;
    bool failed = false; // opening it failed once: don't retry (and don't log again)
};

// One face at one size and style. It is made even when the font cannot be opened, so callers
// always get metrics.
struct FontLibrary::Sized {
    // The open font keeps reading from the bytes held by its Face, so it must be closed before
    // they go.
    std::unique_ptr<TTF_Font, void (*)(TTF_Font*)> owned{nullptr, TTF_CloseFont};
    TTF_Font* font = nullptr; // owned's; none: metrics are estimated and nothing is drawn
    int size = 0;
    FontMetrics metrics;
    // Alpha values of the glyph being copied to the atlas, kept between glyphs to reuse the
    // memory.
    std::vector<uint8_t> scratch;
};

int FontLibrary::FaceOfFile(const std::string& path, int index) {
    // The same file and index give the same id, so two characters that fall back on one font share
    // its open sizes. Faces made from bytes have no path and are passed over.
    for (size_t i = 0; i < faces_.size(); ++i)
        if (!faces_[i]->data && faces_[i]->path == path && faces_[i]->index == index) return static_cast<int>(i);
    auto face = std::make_unique<Face>();
    face->path = path;
    face->index = index;
    faces_.push_back(std::move(face));
    return static_cast<int>(faces_.size()) - 1;
}

FontLibrary& FontLibrary::Get() {
    return Runtime::Current().Singleton<FontLibrary>();
}

FontLibrary::FontLibrary(int atlasPageSize, int atlasMaxPages) : atlas_(atlasPageSize, atlasMaxPages) {
    // When this fails the library still works: SizedFont opens nothing and estimates the metrics.
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) LogError(std::string("font library: TTF_Init failed: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Members are destroyed after this body, which would be after TTF_Quit, so the fonts are
    // closed by hand here.
    sized_.clear(); // closes the fonts before the library goes
    if (ttfReady_) TTF_Quit();
}

bool FontLibrary::LookUpAgain(int face) {
    Face& f = *faces_[static_cast<size_t>(face)];
    // Only a face that came from a file can have a stale entry, and without a loaded store there
    // is nothing to forget.
    if (f.data || !remembered_) return false;
    bool forgot = false;
    // Several families may be stored with the same file, so the loop goes through the whole map.
    // The entries must be gone before FindFontFile runs, or it could answer with the same file
    // again.
    for (auto it = remembered_->begin(); it != remembered_->end();)
        if (it->second.path == f.path) {
            it = remembered_->erase(it);
            forgot = true;
        } else {
            ++it;
        }
    if (!forgot) return false;
    WriteRemembered();
    LogWarning("font library: the remembered " + f.path + " does not open; fontconfig is asked again");
    // The first family that uses this face decides its new file. A face reached only as a
    // character fallback has no family here and ends in false.
    for (const auto& [family, id] : facesByFamily_) {
        if (id != face) continue;
        auto file = FindFontFile(family);
        // The same path again would fail in the same way, so the caller is told not to retry.
        if (!file || file->first == f.path) return false;
        f.path = file->first;
        f.index = file->second;
        // Empty bytes make the next open read the new file. The id is unchanged, so ids already
        // handed out now lead to that file.
        f.fileBytes.clear();
        return true;
    }
    return false;
}

FontPtr FontLibrary::defaultFont() {
    if (!default_) {
        default_ = Font::FromFamily(Font::kDefaultFamily);
        default_->name = "Default";
    }
    return default_;
}

int FontLibrary::FaceOf(const Font* font) {
    // default_ holds the font, so the raw pointer stays valid.
    if (!font) font = defaultFont().get();
    if (font->data) {
        if (auto it = facesByData_.find(font->data.get()); it != facesByData_.end()) return it->second;
        auto face = std::make_unique<Face>();
        // Holding the bytes also keeps their address from being reused, and that address is the
        // key in facesByData_.
        face->data = font->data;
        face->index = font->faceIndex;
        faces_.push_back(std::move(face));
        return facesByData_[font->data.get()] = static_cast<int>(faces_.size()) - 1;
    }
    const std::string& family = font->family.empty() ? std::string(Font::kDefaultFamily) : font->family;
    if (auto it = facesByFamily_.find(family); it != facesByFamily_.end()) return it->second;
    int id = -1;
    if (auto file = FindFontFile(family)) {
        // Two families can resolve to one file, as when neither is installed and both get the same
        // substitute. They then share a face and its glyphs.
        for (size_t i = 0; i < faces_.size(); ++i)
            if (!faces_[i]->data && faces_[i]->path == file->first && faces_[i]->index == file->second)
                id = static_cast<int>(i);
        if (id < 0) {
            auto face = std::make_unique<Face>();
            face->path = file->first;
            face->index = file->second;
            faces_.push_back(std::move(face));
            id = static_cast<int>(faces_.size()) - 1;
        }
    } else {
        LogError("no font found for family \"" + family + "\": text is laid out but not drawn");
    }
    // A failed search is stored as -1 too, so the error is logged once per family.
    facesByFamily_[family] = id;
    return id;
}

std::string FontLibrary::FacePath(int face) const {
    if (face < 0 || face >= static_cast<int>(faces_.size())) return {};
    return faces_[static_cast<size_t>(face)]->path;
}

FontLibrary::Sized* FontLibrary::SizedFont(int face, int size, bool bold) {
    size = std::clamp(size, 1, kMaxPixelSize);
    uint64_t key = SizedKey(face, size, bold);
    // Consecutive characters mostly share a font, and this skips the map for them. The initial key
    // has all bits set, which no real key can have, as the low 16 bits stay at or below 601.
    if (key == lastSizedKey_) return lastSized_;
    auto& slot = sized_[key];
    if (!slot) {
        slot = std::make_unique<Sized>();
        slot->size = size;
        Face* f = face >= 0 && face < static_cast<int>(faces_.size())
                      ? faces_[static_cast<size_t>(face)].get()
                      : nullptr;
        // A face that failed at one size is not tried at another; those sizes go straight to the
        // estimates.
        if (f && !f->failed && ttfReady_) {
            std::string why;
            // A lambda because it may run twice, the second time with the path that LookUpAgain
            // has put into the face.
            auto open = [&] {
                const std::string* bytes = f->data ? f->data.get() : &f->fileBytes;
                if (!f->data && f->fileBytes.empty() && !ReadWholeFile(f->path, f->fileBytes, why))
                    bytes = nullptr;
                // SDL takes the length as an int, so a larger block would be cut or turn negative
                // in the cast.
                if (bytes && bytes->size() > static_cast<size_t>(INT_MAX)) {
                    why = "the font is too large";
                    bytes = nullptr;
                }
                if (bytes) {
                    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
                    if (rw) slot->owned.reset(TTF_OpenFontIndexRW(rw, 1, size, f->index)); // closes rw
                    if (!slot->owned) why = TTF_GetError();
                }
            };
            open();
            if (!slot->owned && LookUpAgain(face)) open();
            slot->font = slot->owned.get();
            if (!slot->font) {
                f->failed = true;
                LogError(std::string("font library: cannot open ") + (f->data ? "font data" : f->path) +
                         ": " + why);
            }
        }
        if (slot->font) {
            // Set before any glyph is measured or drawn, so that both include the emboldening.
            if (bold) TTF_SetFontStyle(slot->font, TTF_STYLE_BOLD);
            slot->metrics.ascent = TTF_FontAscent(slot->font);
            // SDL_ttf gives the descent as a negative number, while FontMetrics keeps it positive:
            // -6 becomes 6.
            slot->metrics.descent = -TTF_FontDescent(slot->font);
            slot->metrics.lineSkip = TTF_FontLineSkip(slot->font);
        } else {
            // Estimates in proportion to the size, 27/28 above the baseline and 6/28 below; adding
            // 14, half the divisor, rounds to the nearest pixel. Size 28 gives 27 and 6, a line of
            // 33; size 14 gives 14 and 3, a line of 17.
            slot->metrics.ascent = (size * 27 + 14) / 28;
            slot->metrics.descent = (size * 6 + 14) / 28;
            slot->metrics.lineSkip = slot->metrics.height();
        }
    }
    lastSizedKey_ = key;
    // The map holds pointers and drops none before the destructor, so this one survives later
    // insertions.
    lastSized_ = slot.get();
    return lastSized_;
}

const FontMetrics& FontLibrary::Metrics(int face, int size, bool bold) {
    return SizedFont(face, size, bold)->metrics;
}

const GlyphInfo& FontLibrary::Glyph(int face, int size, bool bold, char32_t cp) {
    // Clamped here as well as in SizedFont, because the glyph's key is built from it: sizes 300
    // and 400 must share one entry.
    size = std::clamp(size, 1, kMaxPixelSize);
    // References into an unordered_map survive insertions, which is why a label can collect glyph
    // pointers while more glyphs are added.
    auto [it, added] = glyphs_.try_emplace(GlyphKey(face, size, bold, cp));
    GlyphInfo& g = it->second;
    if (!added) {
        // Inked but placed nowhere: its page was recycled.
        if (!g.hasInk() || !g.placements.empty()) {
            // Marks the page as used by the label being built, so that a later glyph of the same
            // label cannot cause it to be recycled.
            Touch(g);
            return g;
        }
        g = GlyphInfo{};
    }
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return g; // controls take no room
    Sized* s = SizedFont(face, size, bold);
    if (!s->font) {
        // Without a font the width depends on the kind of character: at size 20, one that can be
        // broken at everywhere advances 20, a breaking space 5 and anything else 10.
        g.advance = IsBreakableEverywhere(cp) ? size : IsBreakingSpace(cp) ? size / 4 : size / 2;
        return g;
    }
    // Spaces and zero-width marks are meant to be blank, so a lack of ink sends only the other
    // characters to a fallback font.
    if (!IsZeroWidth(cp) && !IsBreakingSpace(cp) && !HasInk(s->font, cp)) {
        int fallback = FallbackFaceFor(cp);
        if (fallback >= 0 && fallback != face)
            if (Sized* f = SizedFont(fallback, size, bold); f->font && HasInk(f->font, cp)) s = f;
    }
    Rasterise(*s, cp, g);
    return g;
}

void FontLibrary::Rasterise(Sized& s, char32_t cp, GlyphInfo& g) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(s.font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return;
    // Returns before the advance is set, so a mark the font lacks takes no room and draws no box.
    if (IsZeroWidth(cp) && !TTF_GlyphIsProvided32(s.font, cp)) return;
    g.advance = advance;
    if (IsBreakingSpace(cp)) return;

    using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
    // Drawn in white, so the coverage is in the alpha channel alone and the atlas can store one
    // byte per pixel.
    SurfacePtr owned{TTF_RenderGlyph32_Blended(s.font, cp, SDL_Color{255, 255, 255, 255}), SDL_FreeSurface};
    // The alpha is read below as the top byte of a 32-bit pixel, which holds for this format.
    if (owned && owned->format->format != SDL_PIXELFORMAT_ARGB8888)
        owned.reset(SDL_ConvertSurfaceFormat(owned.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!owned) return;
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
    // The box starts inside out and grows with each inked pixel; x1 still at -1 afterwards means
    // the surface was blank. Ink in columns 2 to 9 and rows 5 to 14 gives a box of 8 by 10.
    for (int y = 0; y < surf->h; ++y)
        for (int x = 0; x < surf->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 >= 0) {
        // The pen sits at the surface's left edge unless the glyph reaches left of it.
        int penX = std::max(0, -minx);
        int baseline = TTF_FontAscent(s.font);
        int w = x1 - x0 + 1, h = y1 - y0 + 1;
        s.scratch.resize(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                s.scratch[static_cast<size_t>(y) * w + x] = alphaAt(x0 + x, y0 + y);
        auto spot = atlas_.Allocate(atlas_.currentPage(), w, h);
        // A page fills up in normal use, so one more try is made on a fresh one. Failing there too
        // means the glyph is larger than a page.
        if (!spot) spot = atlas_.Allocate(NextPage(), w, h);
        if (spot) {
            // Held from now until the label is gathered, like the pages of glyphs found in the
            // cache.
            atlas_.Touch(spot->page, use_);
            atlas_.Write(*spot, w, h, s.scratch.data());
            // For a glyph reaching 3 pixels left of the pen, minx is -3, the pen is at column 3
            // and ink starts at column 0, so left is -3. With an ascent of 24 and ink from row 4,
            // top is 20.
            g.left = x0 - penX;
            g.top = baseline - y0;
            g.width = w;
            g.height = h;
            g.placements.push_back({spot->page, spot->x, spot->y});
        } else {
            LogError("font library: a glyph is larger than an atlas page");
        }
    }
    SDL_UnlockSurface(surf);
}

// The first placement is what copies are made from; the pages of other copies stay free to be
// recycled (a glyph every screen shows has copies on most pages).
void FontLibrary::Touch(const GlyphInfo& g) {
    if (!g.placements.empty()) atlas_.Touch(g.placements.front().page, use_);
}

int FontLibrary::NextPage() {
    bool cleared = false;
    // The count before and after shows whether this call caused the first overflow, so the warning
    // appears once and not for each page beyond the bound.
    const int overflowBefore = atlas_.overflowCount();
    int page = atlas_.NextPage(use_, &cleared);
    // The page's old pixels are gone, so a placement left on it would draw other glyphs. An inked
    // glyph left without placements is rasterised again by Glyph.
    if (cleared)
        for (auto& [key, g] : glyphs_)
            std::erase_if(g.placements, [&](const GlyphPlacement& p) { return p.page == page; });
    if (overflowBefore == 0 && atlas_.overflowCount() > 0)
        LogWarning("font library: every glyph page is held by a label; the atlas grows past its bound");
    return page;
}

bool FontLibrary::PlaceOn(int page, GlyphInfo& g) {
    // Blank glyphs and those already on the page need no room. Past this line the glyph must have
    // a placement to copy from, which GatherPage checks.
    if (!g.hasInk() || g.PlacementOn(page)) return true;
    auto spot = atlas_.Allocate(page, g.width, g.height);
    if (!spot) return false;
    // This reference is used up before the push_back below, which may move the vector's storage.
    const GlyphPlacement& from = g.placements.front();
    atlas_.Copy({from.page, from.x, from.y}, *spot, g.width, g.height);
    g.placements.push_back({page, spot->x, spot->y});
    return true;
}

int FontLibrary::GatherOnOnePage(const std::vector<const GlyphInfo*>& glyphs) {
    int page = GatherPage(glyphs);
    // The touch comes before the counter moves on, so the page counts as used by the label just
    // ended. The counter advances even for a label without ink.
    if (page >= 0) atlas_.Touch(page, use_);
    ++use_;
    return page;
}

int FontLibrary::GatherPage(const std::vector<const GlyphInfo*>& glyphs) {
    if (std::none_of(glyphs.begin(), glyphs.end(),
                     [](const GlyphInfo* g) { return g->hasInk() && !g->placements.empty(); }))
        return -1;
    // The label draws from the current page, its glyphs copied there if they were elsewhere: the
    // labels on screen then hold the newest pages only, and the older ones are free to be
    // recycled. (The glyphs live in glyphs_, which this library owns and changes.) Their pages
    // were used for this label, so the fresh page is never one of them.
    auto placeAll = [&](int page) {
        // A glyph that could not be placed when rasterised, or is blank, is skipped rather than
        // failing the whole label.
        for (const GlyphInfo* g : glyphs)
            if (g->hasInk() && !g->placements.empty() && !PlaceOn(page, const_cast<GlyphInfo&>(*g)))
                return false;
        return true;
    };
    int page = atlas_.currentPage();
    // If this stops halfway, the copies already made stay as further placements, and the whole
    // label is tried again on the next page.
    if (placeAll(page)) return page;
    page = NextPage();
    if (!placeAll(page)) LogError("font library: a label's glyphs do not fit on one atlas page");
    return page;
}

} // namespace engine
