/*
 * Runs byte strings through the UTF-8 decoder, the length counter, the encoder and the prefix
 * cutter, comparing with fixed tables and with each other.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr char32_t R = kReplacementCharacter;

TEST(Utf8Test, DecodesValidAndReplacesInvalidSequences) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    // A sequence cut short by the end of input becomes one replacement: E6 88 gives one. Bytes
    // that can't form a sequence give one each, so ED A0 80 gives three. Split literals keep a hex
    // escape from swallowing the next letter.
    const Case cases[] = {
        {"ascii", "ab", U"ab"},
        {"cjk and punctuation", "成语，", U"成语，"},
        {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"lone continuation",
         "a\x80"
         "b",
         {U'a', R, U'b'}},
        {"lead byte then ascii",
         "\xE6"
         "a",
         {R, U'a'}},
        {"truncated at the end", "a\xE6\x88", {U'a', R}},
        {"overlong two bytes", "\xC0\xAF", {R, R}},
        {"overlong three bytes", "\xE0\x80\xAF", {R, R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"invalid lead", "\xFF\xF5", {R, R}},
        {"max scalar", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.name;
        EXPECT_EQ(Utf8Length(c.bytes), c.expected.size()) << c.name;
    }
}

TEST(Utf8Test, EncodeRoundTripsAndPrefixCutsWholeCharacters) {
    // Prefix counts are characters: the first three take 3 + 1 + 3 = 7 bytes, and 10 exceeds the
    // four present.
    std::string s = "成a语\U0001F600";
    EXPECT_EQ(EncodeUtf8(DecodeUtf8(s)), s);
    EXPECT_EQ(Utf8Prefix(s, 0), "");
    EXPECT_EQ(Utf8Prefix(s, 1), "成");
    EXPECT_EQ(Utf8Prefix(s, 3), "成a语");
    EXPECT_EQ(Utf8Prefix(s, 10), s);
    EXPECT_EQ(EncodeUtf8(std::u32string{0xD800}), "\xEF\xBF\xBD"); // not a scalar value
}

} // namespace
