/*
 * Checks how rich text is split and styled. The parser gives one entry per code point, so entry i
 * of its result describes code point i of the decoded text, and the tests rely on that to compare
 * by index. Kinds reduces a result to one letter per entry for checking a whole string at once,
 * while Parse keeps the entries so that colour, size, weight and quad values can be read. Colour
 * values are also parsed on their own, without a tag around them.
 */
#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// One letter per code point: T text, M markup, Q a quad's first character, q the rest of it.
std::string Kinds(const std::string& text, bool rich = true) {
    std::vector<RichChar> out;
    // Decoding comes first so that an ideograph of three UTF-8 bytes is one entry and gets one
    // letter.
    ParseRichText(DecodeUtf8(text), rich, out);
    std::string k;
    for (const auto& c : out) {
        switch (c.kind) {
        case RichCharKind::Text:
            k += 'T';
            break;
        case RichCharKind::Markup:
            k += 'M';
            break;
        case RichCharKind::QuadHead:
            k += 'Q';
            break;
        case RichCharKind::QuadTail:
            k += 'q';
            break;
        }
    }
    return k;
}

std::vector<RichChar> Parse(const std::string& text) {
    std::vector<RichChar> out;
    ParseRichText(DecodeUtf8(text), true, out);
    return out;
}

TEST(RichTextTest, TagsBecomeMarkupAndEverythingElseStaysText) {
    struct Case {
        std::string text, kinds;
    };
    // Both strings of a case have as many letters as code points: the size tag around 成 gives nine
    // M, one T and seven M. A refused tag turns wholly into text, never partly into markup.
    const Case cases[] = {
        {"ab", "TT"},
        {"<b>a</b>", "MMMTMMMM"},
        {"<color=red>a</color>", "MMMMMMMMMMMTMMMMMMMM"},
        {"<color=#FF000080>a", "MMMMMMMMMMMMMMMMMT"}, // left open: runs to the end
        {"<size=40>成</size>", "MMMMMMMMMTMMMMMMM"},
        {"a<quad size=30 id=2>b", "TQqqqqqqqqqqqqqqqqqqT"},
        {"<quad size=30/>", "Qqqqqqqqqqqqqqq"},
        // Malformed or unknown: plain text.
        {"</b>", "TTTT"},
        {"<i>", "TTT"},
        {"<b", "TT"},
        {"<color=#12345>", std::string(14, 'T')},
        {"<color=nocolor>", std::string(15, 'T')},
        {"<size=abc>", std::string(10, 'T')},
        {"<size=0>", std::string(8, 'T')},
        {"<quad id=3>", std::string(11, 'T')},
        {"<quad size=3 foo=1>", std::string(19, 'T')},
        {"<quad size=x id=1>", std::string(18, 'T')},
        {"<b>成", "MMMT"},
        // A stray '<' is text and the tag after it still counts.
        {"1<2<b>3", "TTTMMMT"},
        {"<<b>>", "TMMMT"},
        {"<b\n>", "TTTT"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Kinds(c.text), c.kinds) << c.text;
    // With rich text off, even well-formed tags are text: all eight code points are T.
    EXPECT_EQ(Kinds("<b>a</b>", false), "TTTTTTTT");
}

TEST(RichTextTest, StylesNestAndCloseInnermostFirst) {
    auto r = Parse("<color=#112233><size=40>a<b>b<color=yellow>c</color>d</b></size>e</color>f");
    // Looks for the first text entry with this letter. The kind has to be checked too, since c
    // also occurs in the colour tags and e in the size tags. The literal must stay the same as the
    // one parsed above, or the indices no longer match.
    auto at = [&](char32_t ch) -> const RichChar& {
        auto cps = DecodeUtf8("<color=#112233><size=40>a<b>b<color=yellow>c</color>d</b></size>e</color>f");
        for (size_t i = 0; i < cps.size(); ++i)
            if (cps[i] == ch && r[i].kind == RichCharKind::Text) return r[i];
        // There is no entry to return a reference to, so the test fails here by exception.
        throw std::runtime_error("missing");
    };
    const Color32 outer{0x11, 0x22, 0x33, 255}, yellow{255, 255, 0, 255};
    EXPECT_TRUE(at('a').hasColor);
    EXPECT_EQ(at('a').color, outer);
    EXPECT_EQ(at('a').size, 40);
    EXPECT_FALSE(at('a').bold);
    EXPECT_TRUE(at('b').bold);
    EXPECT_EQ(at('c').color, yellow);
    EXPECT_TRUE(at('c').bold);
    EXPECT_EQ(at('d').color, outer); // back to the outer colour
    EXPECT_EQ(at('e').size, 0);      // </size> closed the size
    EXPECT_FALSE(at('e').bold);
    EXPECT_FALSE(at('f').hasColor);
}

TEST(RichTextTest, QuadTagCarriesSizeAndId) {
    auto r = Parse("x<quad size=32 id=7>");
    // The x takes index 0, so the tag starts at 1; its values are read from that head entry.
    ASSERT_EQ(r[1].kind, RichCharKind::QuadHead);
    EXPECT_EQ(r[1].quadSize, 32);
    EXPECT_EQ(r[1].quadId, 7);
    auto big = Parse("<quad size=32 id=99999999999999999999999>");
    ASSERT_EQ(big[0].kind, RichCharKind::QuadHead); // still a square, naming no emoji
    // An id too large to hold becomes -1 and does not spoil the tag.
    EXPECT_EQ(big[0].quadId, -1);
}

TEST(RichTextTest, ColorValues) {
    // Six digits give an opaque colour, a further two give the alpha, and names match in either
    // case.
    EXPECT_EQ(ParseRichColor("#66cc66"), (Color32{0x66, 0xCC, 0x66, 255}));
    EXPECT_EQ(ParseRichColor("#FF000080"), (Color32{255, 0, 0, 0x80}));
    EXPECT_EQ(ParseRichColor("Red"), (Color32{255, 0, 0, 255}));
    // Here the length is right but the digits are not hexadecimal; the three-digit short form is
    // refused as well.
    EXPECT_FALSE(ParseRichColor("#GG0000"));
    EXPECT_FALSE(ParseRichColor("#FFF"));
    EXPECT_FALSE(ParseRichColor(""));
}

} // namespace
