/*
 * Finds the font file for a family or a character through fontconfig, and keeps exact family
 * matches in a JSON file in the cache directory. Find tries that list first, so a run whose
 * families are all remembered need not load fontconfig for them. An entry counts only while the
 * file's size and modification time still match. The list is read on first use, changed in memory
 * by Remember and Forget, and written back whole after a change.
 */
#include "engine/text/FontFinder.h"

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace engine {

namespace {

std::string Lower(std::string s) {
    // The unsigned parameter keeps bytes above 127 from reaching tolower as negative values, which
    // would be undefined.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

constexpr const char* kRememberedName = "fonts.json";
constexpr size_t kMaxRememberedBytes = 64 * 1024;

// The file's size and modification time, to tell whether it is still the file remembered.
std::optional<std::pair<uintmax_t, int64_t>> FileStamp(const std::string& path) {
    // The error codes keep a missing or unreadable file from throwing; it simply has no stamp.
    std::error_code ec;
    uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;
    auto time = std::filesystem::last_write_time(path, ec);
    if (ec) return std::nullopt;
    return std::pair{size, static_cast<int64_t>(time.time_since_epoch().count())};
}

std::filesystem::path RememberedPath() {
    // Without a runtime there is no cache directory, and the empty path tells callers to skip
    // reading and writing.
    return Runtime::Exists() ? Runtime::Current().cacheDir() / kRememberedName : std::filesystem::path{};
}

std::optional<FontFile> FileOf(FcPattern* match) {
    FcChar8* file = nullptr;
    // The returned string belongs to the pattern, so this has to run before the pattern is
    // destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
    int index = 0;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    return FontFile{reinterpret_cast<const char*>(file), index};
}

bool HasFamily(FcPattern* match, const std::string& family) {
    std::string want = Lower(family);
    FcChar8* name = nullptr;
    // A font can carry several family names, for instance in different languages, so they are
    // tried in turn until one matches without regard to case.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (name && Lower(reinterpret_cast<const char*>(name)) == want) return true;
    return false;
}

bool HasLang(FcPattern* match, const char* lang) {
    FcLangSet* langs = nullptr;
    if (FcPatternGetLangSet(match, FC_LANG, 0, &langs) != FcResultMatch || !langs) return false;
    // A font that differs only in territory is accepted as well.
    return FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(lang)) != FcLangDifferentLang;
}

// fontconfig's best match for a pattern; it always answers something, so callers check it.
FcPattern* Match(FcConfig* config, FcPattern* pattern) {
    // Fontconfig would take a null configuration to mean the process-wide one, so the search stops
    // here instead.
    if (!config) return nullptr;
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    return FcFontMatch(config, pattern, &result);
}

} // namespace

FcConfig* FontFinder::Fontconfig() {
    // Loaded when first needed. A failed load leaves the pointer null, so the next call tries
    // again.
    if (!fontconfig_) {
        // Not the process-wide configuration: ours is freed with the finder.
        fontconfig_ = {FcInitLoadConfigAndFonts(), FcConfigDestroy};
        if (!fontconfig_) LogError("font library: fontconfig could not load its configuration");
    }
    return fontconfig_.get();
}

// For a character the face lacks (the game's font has no pinyin vowels with a caron, say).
std::optional<FontFile> FontFinder::FileWith(char32_t cp) {
    std::optional<FontFile> found;
    FcConfig* config = Fontconfig();
    if (FcPattern* p = FcPatternCreate()) {
        FcCharSet* chars = FcCharSetCreate();
        FcCharSetAddChar(chars, static_cast<FcChar32>(cp));
        FcPatternAddCharSet(p, FC_CHARSET, chars);
        // The pattern keeps its own hold on the set, so this one can be released at once.
        FcCharSetDestroy(chars);
        if (FcPattern* m = Match(config, p)) {
            FcCharSet* has = nullptr;
            // The best match may still lack the character, so its own character set is checked
            // before its file is accepted.
            if (FcPatternGetCharSet(m, FC_CHARSET, 0, &has) == FcResultMatch && has &&
                FcCharSetHasChar(has, static_cast<FcChar32>(cp)))
                found = FileOf(m);
            FcPatternDestroy(m);
        }
        FcPatternDestroy(p);
    }
    return found;
}

void FontFinder::LoadRemembered() {
    // Set before anything can fail, so a missing or malformed list counts as loaded and empty and
    // is not read again.
    remembered_.emplace();
    const auto path = RememberedPath();
    if (path.empty()) return;
    auto text = ReadFile(path, kMaxRememberedBytes);
    if (!text) return;
    JsonObjectFault fault{};
    auto j = TryParseJsonObject<nlohmann::json>(*text, kMaxRememberedBytes, 8, fault);
    const nlohmann::json* families = nullptr;
    if (j)
        if (auto f = j->find("families"); f != j->end() && f->is_object()) families = &*f;
    if (!families) {
        LogWarning("font library: " + path.string() +
                   " is not a list of font files; fonts are looked up again");
        return;
    }
    for (const auto& [family, entry] : families->items()) {
        // Unusable entries are skipped one by one, and the rest of the list still counts.
        if (!entry.is_object()) continue;
        auto file = entry.find("file");
        auto index = entry.find("index"), size = entry.find("size"), mtime = entry.find("mtime");
        if (file == entry.end() || !file->is_string() || index == entry.end() || size == entry.end() ||
            mtime == entry.end())
            continue;
        auto i = JsonNumber<int>(*index);
        auto n = JsonNumber<uintmax_t>(*size);
        auto t = JsonNumber<int64_t>(*mtime);
        if (i && n && t && *i >= 0) (*remembered_)[family] = {file->get<std::string>(), *i, *n, *t};
    }
}

std::optional<FontFile> FontFinder::RememberedFile(const std::string& family) {
    if (!remembered_) LoadRemembered();
    auto it = remembered_->find(family);
    if (it == remembered_->end()) return std::nullopt;
    auto stamp = FileStamp(it->second.path);
    // A changed file makes the entry count as unknown. It stays in the map until Remember replaces
    // it or Forget removes it.
    if (!stamp || stamp->first != it->second.size || stamp->second != it->second.mtime) return std::nullopt;
    return FontFile{it->second.path, it->second.index};
}

void FontFinder::Remember(const std::string& family, const FontFile& file) {
    auto stamp = FileStamp(file.path);
    const auto path = RememberedPath();
    if (!stamp || path.empty()) return;
    // The write below replaces the whole file, so the stored entries must be in memory first or
    // they would be lost.
    if (!remembered_) LoadRemembered();
    (*remembered_)[family] = {file.path, file.index, stamp->first, stamp->second};
    WriteRemembered();
}

bool FontFinder::Forget(const std::string& file) {
    if (!remembered_) LoadRemembered();
    bool forgot = false;
    // Several families can name the same file, so the loop goes through the whole map and does not
    // stop at the first hit.
    for (auto it = remembered_->begin(); it != remembered_->end();)
        if (it->second.path == file) {
            it = remembered_->erase(it);
            forgot = true;
        } else {
            ++it;
        }
    // False tells LookUpAgain that the path did not come from this list, so asking again would
    // bring nothing new.
    if (!forgot) return false;
    WriteRemembered();
    LogWarning("font library: the remembered " + file + " does not open; fontconfig is asked again");
    return true;
}

void FontFinder::WriteRemembered() {
    const auto path = RememberedPath();
    if (path.empty() || !remembered_) return;
    nlohmann::json families = nlohmann::json::object();
    for (const auto& [name, r] : *remembered_)
        families[name] = {{"file", r.path}, {"index", r.index}, {"size", r.size}, {"mtime", r.mtime}};
    WriteFileAtomic(path, nlohmann::json{{"families", families}}.dump());
}

// Searches in four steps: the remembered file, an exact family match, a font that covers
// Simplified Chinese, and finally whatever fontconfig offers. The result is empty only when all of
// them fail.
std::optional<FontFile> FontFinder::Find(const std::string& family) {
    if (auto known = RememberedFile(family)) return known;
    FcConfig* config = Fontconfig();
    std::optional<FontFile> found;
    if (FcPattern* p = FcPatternCreate()) {
        FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        if (FcPattern* m = Match(config, p)) {
            // Fontconfig answers with a substitute when the family is missing, so the name is
            // compared before the file is taken.
            if (HasFamily(m, family)) found = FileOf(m);
            FcPatternDestroy(m);
        }
        FcPatternDestroy(p);
    }
    if (found) {
        // Only exact matches are remembered. A substitute is not, so a family installed later is
        // found the next time it is looked up.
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
        LogWarning("font family \"" + family + "\" not installed; using " + found->path);
        return found;
    }
    // An empty pattern sets no conditions, so fontconfig falls back on its own defaults.
    if (FcPattern* p = FcPatternCreate()) {
        if (FcPattern* m = Match(config, p)) {
            found = FileOf(m);
            FcPatternDestroy(m);
        }
        FcPatternDestroy(p);
    }
    if (found) LogWarning("no font for Chinese text is installed; using " + found->path);
    return found;
}

} // namespace engine
