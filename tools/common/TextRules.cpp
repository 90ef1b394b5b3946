#include "tools/common/TextRules.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tools {
namespace {

struct Decoded {
    char32_t cp = 0;
    size_t length = 0; // bytes; 0 when malformed
};

Decoded DecodeOne(std::string_view text, size_t at) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length = 0;
    char32_t cp = 0;
    if (lead < 0x80) return {lead, 1};
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return {};
    }
    if (at + length > text.size()) return {};
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return {};
        cp = (cp << 6) | (byte(at + i) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static constexpr std::array<char32_t, 5> kMinimum{0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[length] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return {};
    return {cp, length};
}

std::optional<std::vector<char32_t>> CodePoints(std::string_view text) {
    std::vector<char32_t> out;
    for (size_t at = 0; at < text.size();) {
        const Decoded d = DecodeOne(text, at);
        if (d.length == 0) return std::nullopt;
        out.push_back(d.cp);
        at += d.length;
    }
    return out;
}

// A pinyin letter: its plain vowel or consonant ('v' stands for ü) and its tone, 0 for none.
struct PinyinLetter {
    char base = 0;
    int tone = 0;
};

std::optional<PinyinLetter> ReadPinyinLetter(char32_t cp) {
    if (cp >= U'a' && cp <= U'z' && cp != U'v') return PinyinLetter{static_cast<char>(cp), 0};
    static constexpr std::array<std::pair<char, std::u32string_view>, 6> kMarked{{
        {'a', U"āáǎà"},
        {'e', U"ēéěè"},
        {'i', U"īíǐì"},
        {'o', U"ōóǒò"},
        {'u', U"ūúǔù"},
        {'v', U"ǖǘǚǜ"},
    }};
    if (cp == U'ü') return PinyinLetter{'v', 0};
    for (const auto& [base, marks] : kMarked) {
        if (const size_t i = marks.find(cp); i != std::u32string_view::npos)
            return PinyinLetter{base, static_cast<int>(i) + 1};
    }
    return std::nullopt;
}

bool Among(std::string_view s, std::initializer_list<std::string_view> list) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

// Initial and final of a plain syllable ('v' for ü) make a Mandarin syllable. Loose on rare pairings, strict
// on shape, which is what catches a typing slip.
bool IsSyllable(std::string_view s) {
    if (Among(s, {"a", "o", "e", "ai", "ei", "ao", "ou", "an", "en", "ang", "eng", "er"})) return true;
    if (s.starts_with('y'))
        return Among(s.substr(1), {"i", "a", "e", "o", "ao", "ou", "an", "in", "ang", "ing", "ong", "u", "ue",
                                   "uan", "un"});
    if (s.starts_with('w')) return Among(s.substr(1), {"u", "a", "o", "ai", "ei", "an", "en", "ang", "eng"});
    std::string_view initial;
    for (std::string_view candidate : {"zh", "ch", "sh", "b", "p", "m", "f", "d", "t", "n", "l",
                                       "g",  "k",  "h",  "j", "q", "x", "r", "z", "c", "s"}) {
        if (s.starts_with(candidate)) {
            initial = candidate;
            break;
        }
    }
    if (initial.empty()) return false;
    const std::string_view final = s.substr(initial.size());
    if (Among(initial, {"j", "q", "x"}))
        return Among(final, {"i", "ia", "ie", "iao", "iu", "ian", "in", "iang", "ing", "iong", "u", "ue",
                             "uan", "un"});
    if (Among(initial, {"n", "l"}) && Among(final, {"v", "ve"})) return true;
    return Among(final, {"a",   "o",   "e",  "ai", "ei",  "ao",  "ou",  "an",  "en",  "ang",
                         "eng", "ong", "i",  "ia", "ie",  "iao", "iu",  "ian", "in",  "iang",
                         "ing", "u",   "ua", "uo", "uai", "ui",  "uan", "un",  "uang"});
}

// Where the tone mark goes: a, else e, else the o of ou, else the last vowel.
size_t TonePlace(std::string_view s) {
    if (const size_t a = s.find('a'); a != std::string_view::npos) return a;
    if (const size_t e = s.find('e'); e != std::string_view::npos) return e;
    if (const size_t ou = s.find("ou"); ou != std::string_view::npos) return ou;
    return s.find_last_of("iouv");
}

std::optional<std::string> SyllableProblem(std::string_view syllable) {
    const auto cps = CodePoints(syllable);
    if (!cps) return "is not valid UTF-8";
    std::string plain;
    size_t markAt = std::string::npos;
    for (const char32_t cp : *cps) {
        const auto letter = ReadPinyinLetter(cp);
        if (!letter) return "has a character that is no lower-case pinyin letter";
        if (letter->tone != 0) {
            if (markAt != std::string::npos) return "has two tone marks";
            markAt = plain.size();
        }
        plain.push_back(letter->base);
    }
    if (!IsSyllable(plain)) return "is no pinyin syllable";
    if (markAt != std::string::npos && markAt != TonePlace(plain))
        return "has its tone mark on the wrong vowel";
    return std::nullopt;
}

} // namespace

std::optional<std::vector<std::string>> SplitUtf8(std::string_view text) {
    std::vector<std::string> out;
    for (size_t at = 0; at < text.size();) {
        const Decoded d = DecodeOne(text, at);
        if (d.length == 0) return std::nullopt;
        out.emplace_back(text.substr(at, d.length));
        at += d.length;
    }
    return out;
}

bool IsIdiomCodePoint(char32_t cp) {
    return (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF);
}

bool IsIdiomCharacter(std::string_view text) {
    const auto cps = CodePoints(text);
    return cps && cps->size() == 1 && IsIdiomCodePoint(cps->front());
}

std::optional<std::string> IdiomProblem(std::string_view idiom) {
    const auto cps = CodePoints(idiom);
    if (!cps) return "is not valid UTF-8";
    if (cps->size() != 4) return "has " + std::to_string(cps->size()) + " characters, not 4";
    if (!std::all_of(cps->begin(), cps->end(), IsIdiomCodePoint)) return "has a character that is not CJK";
    return std::nullopt;
}

std::optional<std::string> ReadingProblem(std::string_view pron) {
    std::vector<std::string_view> syllables;
    for (size_t at = 0;;) {
        const size_t space = pron.find(' ', at);
        syllables.push_back(pron.substr(at, space == std::string_view::npos ? space : space - at));
        if (space == std::string_view::npos) break;
        at = space + 1;
    }
    if (std::find(syllables.begin(), syllables.end(), std::string_view{}) != syllables.end())
        return "has an empty syllable (spaces must be single)";
    if (syllables.size() != 4) return "has " + std::to_string(syllables.size()) + " syllables, not 4";
    for (size_t i = 0; i < syllables.size(); ++i) {
        if (auto problem = SyllableProblem(syllables[i]))
            return "syllable " + std::to_string(i + 1) + " \"" + std::string(syllables[i]) + "\" " + *problem;
    }
    return std::nullopt;
}

} // namespace tools
