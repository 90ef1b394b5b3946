/*
 * Classifies single code points for TextGenerator, whose Layout turns the answers into item flags
 * that BreakLines combines to choose where a line may end. The functions keep no state and look at
 * no neighbours. The punctuation tests search sorted tables fixed at compile time; the others
 * compare ranges. The classes overlap, so the caller decides which one wins.
 */
#include "engine/text/LineBreak.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

template <size_t N>
bool In(const std::array<char32_t, N>& sorted, char32_t cp) {
    return std::binary_search(sorted.begin(), sorted.end(), cp);
}

// Strictly ascending, so a duplicate fails as well as a misplaced entry; the static_asserts then
// stop the build, since a binary search needs sorted input.
template <size_t N>
constexpr bool IsSorted(const std::array<char32_t, N>& a) {
    for (size_t i = 1; i < N; ++i)
        if (!(a[i - 1] < a[i])) return false;
    return true;
}

constexpr std::array<char32_t, 56> kNoStart{
    U'!',   U'%',   U')',   U',',   U'.',   U':',   U';',   U'?',   U']',   U'}',   0x00B0, 0x00B7,
    0x2019, 0x201D, 0x2025, 0x2026, 0x2030, 0x2103, 0x3001, 0x3002, 0x3005, 0x3009, 0x300B, 0x300D,
    0x300F, 0x3011, 0x3015, 0x3017, 0x3019, 0x301B, 0x301C, 0x301E, 0x301F, 0x303B, 0x309D, 0x309E,
    0x30FB, 0x30FC, 0x30FD, 0x30FE, 0xFE50, 0xFE52, 0xFF01, 0xFF05, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A,
    0xFF1B, 0xFF1F, 0xFF3D, 0xFF5D, 0xFF5E, 0xFF60, 0xFF61, 0xFF64,
};
static_assert(IsSorted(kNoStart));

constexpr std::array<char32_t, 24> kNoEnd{
    U'$',   U'(',   U'[',   U'{',   0x00A3, 0x00A5, 0x2018, 0x201C, 0x3008, 0x300A, 0x300C, 0x300E,
    0x3010, 0x3014, 0x3016, 0x3018, 0x301A, 0x301D, 0xFF04, 0xFF08, 0xFF3B, 0xFF5B, 0xFF5F, 0xFFE5,
};
static_assert(IsSorted(kNoEnd));

} // namespace

// A yes does not settle a break: U+3002 is in range but also in kNoStart, and BreakLines then
// refuses a break before it unless a space came between.
bool IsBreakableEverywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF)       // radicals
           || (c >= 0x2FF0 && c <= 0x303F)    // ideographic description, CJK symbols and punctuation
           || (c >= 0x3040 && c <= 0x31FF)    // kana, bopomofo, hangul jamo, kanbun, strokes
           || (c >= 0x3200 && c <= 0x4DBF)    // enclosed and compatibility forms, extension A
           || (c >= 0x4E00 && c <= 0x9FFF)    // unified ideographs
           || (c >= 0xA000 && c <= 0xA4CF)    // Yi
           || (c >= 0xAC00 && c <= 0xD7AF)    // hangul syllables
           || (c >= 0xF900 && c <= 0xFAFF)    // compatibility ideographs
           || (c >= 0xFE30 && c <= 0xFE4F)    // vertical and compatibility forms
           || (c >= 0xFF00 && c <= 0xFF60)    // full-width forms
           || (c >= 0xFFE0 && c <= 0xFFE6)    // full-width signs
           || (c >= 0x1F000 && c <= 0x1FAFF)  // emoji and pictographs
           || (c >= 0x20000 && c <= 0x3FFFF); // ideograph extensions
}

// U+3000 is also in a range above, so Layout asks this first to treat it as a space.
bool IsBreakingSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000 || (c >= 0x2000 && c <= 0x200A);
}

bool CannotStartLine(char32_t c) {
    return In(kNoStart, c);
}
bool CannotEndLine(char32_t c) {
    return In(kNoEnd, c);
}

} // namespace engine
