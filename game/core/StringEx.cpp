/*
 * Answers questions about UTF-8 text and converts it to UTF-16. The white space test, the width
 * count and the conversion share one decoder, which feeds them code points through a callback, so
 * they agree on how broken input is split. The C string forms turn null into an empty view first
 * and then call the view forms.
 */
#include "game/core/StringEx.h"

namespace game::StringEx {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Calls fn(code point) for each character of a UTF-8 text, following the Unicode rule for
// replacing ill-formed input: each maximal invalid subpart becomes one U+FFFD.
template <class Fn>
void ForEachCodePoint(std::string_view text, Fn fn) {
    size_t i = 0, n = text.size();
    while (i < n) {
        auto b0 = static_cast<unsigned char>(text[i]);
        if (b0 < 0x80) {
            fn(char32_t{b0});
            ++i;
            continue;
        }
        int need;
        // Only the second byte has a narrower range after some lead bytes; later ones may be
        // anything from 0x80 to 0xBF.
        unsigned char lo = 0x80, hi = 0xBF; // range of the second byte
        char32_t cp;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            need = 1;
            cp = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            need = 2;
            cp = b0 & 0x0F;
            if (b0 == 0xE0) lo = 0xA0; // overlong
            if (b0 == 0xED) hi = 0x9F; // surrogates
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            need = 3;
            cp = b0 & 0x07;
            if (b0 == 0xF0) lo = 0x90; // overlong
            if (b0 == 0xF4) hi = 0x8F; // beyond U+10FFFF
        } else {
            // A stray continuation byte or a byte that can never lead a sequence is replaced
            // alone.
            fn(kReplacement);
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool ok = true;
        // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 0x82, then 0x20AC,
        // the euro sign.
        for (int k = 0; k < need; ++k, ++j) {
            if (j >= n) {
                ok = false;
                break;
            }
            auto b = static_cast<unsigned char>(text[j]);
            unsigned char min = k == 0 ? lo : 0x80, max = k == 0 ? hi : 0xBF;
            if (b < min || b > max) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        fn(ok ? cp : kReplacement);
        // On failure j stands on the offending byte, which is read again as a new start: E2 82 41
        // gives one U+FFFD and then the letter A.
        i = j;
    }
}

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

std::string_view OrEmpty(const char* text) {
    return text ? std::string_view(text) : std::string_view();
}

} // namespace

bool IsNullOrEmpty(std::string_view text) {
    return text.empty();
}
bool IsNullOrEmpty(const char* text) {
    return IsNullOrEmpty(OrEmpty(text));
}

bool IsNullOrWhiteSpace(std::string_view text) {
    // Starts true, so a text without characters counts as white space.
    bool allSpace = true;
    ForEachCodePoint(text, [&](char32_t c) { allSpace = allSpace && IsWhiteSpace(c); });
    return allSpace;
}
bool IsNullOrWhiteSpace(const char* text) {
    return IsNullOrWhiteSpace(OrEmpty(text));
}

int LenfthOfChar(std::string_view text) {
    int width = 0;
    ForEachCodePoint(text, [&](char32_t c) {
        if (c > 0xFFFF)
            width += 4; // two UTF-16 units of width 2
        else
            width += (c >= 0x0001 && c <= 0x007E) || (c >= 0xFF60 && c <= 0xFF9F) ? 1 : 2;
    });
    return width;
}
int LenfthOfChar(const char* text) {
    return LenfthOfChar(OrEmpty(text));
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input, as no sequence yields more units than it has bytes.
    out.reserve(text.size());
    ForEachCodePoint(text, [&](char32_t c) {
        if (c < 0x10000) {
            out.push_back(static_cast<char16_t>(c));
        } else {
            // U+1F600 leaves 0xF600, whose upper ten bits give 0xD83D and lower ten 0xDE00.
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        }
    });
    return out;
}

} // namespace game::StringEx
