#include "engine/text/TextGenerator.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"
#include "tests/support/RuntimeFixture.h"

#include <algorithm>

using namespace engine;

namespace {

class TextGeneratorTest : public testsupport::RuntimeTest {
protected:
    FontLibrary& lib = FontLibrary::Get();
    int face = lib.FaceOf(nullptr);
    // Every ideograph of the CJK font advances by the same amount.
    int cjk = lib.Glyph(face, 28, false, U'一').advance;

    TextGenerationSettings Settings(float width, float height = 1000) {
        TextGenerationSettings s;
        s.fontSize = 28;
        s.generationExtents = {width, height};
        s.pivot = {0, 1}; // local x from the rectangle's left, y from its top
        return s;
    }
    // The text of each line, markup included.
    std::vector<std::string> Lines(const std::string& text, const TextGenerationSettings& s) {
        gen.Populate(text, s);
        auto cps = DecodeUtf8(text);
        std::vector<std::string> out;
        for (const auto& l : gen.lines())
            out.push_back(
                EncodeUtf8(std::u32string_view(cps).substr(l.startCharIdx, l.endCharIdx - l.startCharIdx)));
        return out;
    }
    float Width(const std::string& text) { return gen.GetPreferredWidth(text, Settings(0)); }
    TextGenerator gen;
};

TEST_F(TextGeneratorTest, FindsTheCjkFont) {
    ASSERT_GE(face, 0);
    EXPECT_NE(lib.FacePath(face).find("wqy"), std::string::npos) << lib.FacePath(face);
    EXPECT_GT(cjk, 20);
    // A family that is not installed falls back to a font that has Chinese.
    auto missing = Font::FromFamily("No Such Family");
    EXPECT_NE(lib.FacePath(lib.FaceOf(missing.get())).find("wqy"), std::string::npos);
}

TEST_F(TextGeneratorTest, OneQuadPerSourceCodePoint) {
    struct Case {
        const char* text;
        int inked; // quads with a size
    };
    const Case cases[] = {
        {"成语填字", 4},
        {"a b", 2}, // the space is an empty quad
        {"<color=red>红</color>字", 2},
        {"<b>粗</b>", 1},
        {"a<quad size=30 id=1>b", 3},
        {"a\nb", 2},
        {"bad\xFF", 4}, // U+FFFD is drawn as the font's replacement glyph
        {"", 0},
    };
    for (const auto& c : cases) {
        gen.Populate(c.text, Settings(500));
        EXPECT_EQ(gen.characterCount(), static_cast<int>(Utf8Length(c.text))) << c.text;
        int inked = static_cast<int>(
            std::count_if(gen.quads().begin(), gen.quads().end(), [](auto& q) { return !q.empty(); }));
        EXPECT_EQ(inked, c.inked) << c.text;
    }
}

TEST_F(TextGeneratorTest, MarkupQuadsSitAtThePenAndQuadTagReservesItsSquare) {
    const std::string text = "一<quad size=40 id=3><b>二</b>";
    gen.Populate(text, Settings(500));
    const auto& q = gen.quads();
    ASSERT_EQ(q.size(), Utf8Length(text));
    // The tag's first character is the 40×40 square right after 一.
    EXPECT_EQ(q[1].max.x - q[1].min.x, 40);
    EXPECT_EQ(q[1].max.y - q[1].min.y, 40);
    EXPECT_EQ(q[1].min.x, cjk);
    EXPECT_EQ(q[1].uvMin, Vector2{});
    EXPECT_EQ(q[1].uvMax, Vector2{});
    for (size_t i = 2; i <= 19; ++i)
        EXPECT_TRUE(q[i].empty()) << i; // rest of the quad tag
    // <b>'s markup waits at the pen after the square.
    EXPECT_TRUE(q[20].empty());
    EXPECT_EQ(q[20].min.x, cjk + 40);
    // The square is centred on the line like an ideograph, and the line grew to hold it.
    float centreQuad = (q[1].min.y + q[1].max.y) / 2, centreGlyph = (q[0].min.y + q[0].max.y) / 2;
    EXPECT_NEAR(centreQuad, centreGlyph, 3);
    EXPECT_GE(gen.lines()[0].height, 40);
    EXPECT_LE(q[1].max.y, gen.lines()[0].topY);
}

TEST_F(TextGeneratorTest, BreaksCjkAnywhereLatinAtSpacesAndKeepsPunctuationOffLineStarts) {
    const float five = 5.f * cjk;
    EXPECT_EQ(Lines("一二三四五六七八九十甲乙", Settings(five)),
              (std::vector<std::string>{"一二三四五", "六七八九十", "甲乙"}));
    // 。 and 」 would start the second line: 五 moves down with them.
    EXPECT_EQ(Lines("一二三四五。」六", Settings(five)), (std::vector<std::string>{"一二三四", "五。」六"}));
    // 《 would end the first line: it moves down with 五.
    EXPECT_EQ(Lines("一二三四《五》", Settings(five)), (std::vector<std::string>{"一二三四", "《五》"}));
    // Latin words wrap whole, the space hanging at the end of the line.
    float hello = Width("hello wor");
    EXPECT_EQ(Lines("hello world", Settings(hello)), (std::vector<std::string>{"hello ", "world"}));
    EXPECT_EQ(gen.lines()[0].width, Width("hello"));
    // Mixed text breaks between ideographs and Latin, but not inside a word.
    EXPECT_EQ(Lines("我们用C++写游戏", Settings(3.f * cjk)),
              (std::vector<std::string>{"我们用", "C++写", "游戏"}));
    // A word longer than the line is cut, each piece fitting.
    auto pieces = Lines("abcdefghijklmnop", Settings(Width("abcde")));
    EXPECT_GE(pieces.size(), 3u);
    for (const auto& l : gen.lines())
        EXPECT_LE(l.width, Width("abcde"));
    EXPECT_EQ(pieces.front(), "abcde");
    // Explicit line breaks, a trailing one making an empty last line.
    EXPECT_EQ(Lines("ab\ncd\n", Settings(500)), (std::vector<std::string>{"ab\n", "cd\n", ""}));
    // No wrapping when the text may overflow.
    auto s = Settings(five);
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(Lines("一二三四五六七八九十", s).size(), 1u);
}

TEST_F(TextGeneratorTest, AWrappedParagraphNeverEndsOnALoneIdeograph) {
    struct Case {
        const char* text;
        float width; // in ideographs
        std::vector<std::string> lines;
    } cases[] = {
        {"一二三四五六", 5, {"一二三四", "五六"}},
        // The closing mark pulls 五 down, and 五 takes 四 along.
        {"一二三四五。", 5, {"一二三", "四五。"}},
        {"一二三四五六。", 5, {"一二三四", "五六。"}},
        // Each paragraph on its own; a paragraph of one line is left alone.
        {"一二三四五六\n甲乙", 5, {"一二三四", "五六\n", "甲乙"}},
        {"一二三四五\n六", 5, {"一二三四五\n", "六"}},
        // Markup moves with the character it opens.
        {"一二三四<b>五</b>六", 5, {"一二三四", "<b>五</b>六"}},
        // Nothing moves when the line above would keep one character, when the character above
        // is bound to an opening mark, or when the last line is not an ideograph.
        {"一二三", 2, {"一二", "三"}},
        {"一二三《四五", 5, {"一二三《四", "五"}},
        {"一二三四五a", 5, {"一二三四五", "a"}},
        {"一二三四五六七八九十", 5, {"一二三四五", "六七八九十"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lines(c.text, Settings(c.width * cjk)), c.lines) << c.text;
    // The moved character's width goes with it.
    Lines("一二三四五六", Settings(5.f * cjk));
    EXPECT_EQ(gen.lines()[0].width, 4.f * cjk);
    EXPECT_EQ(gen.lines()[1].width, 2.f * cjk);
}

TEST_F(TextGeneratorTest, MarkupMovesDownWithTheCharacterItOpens) {
    EXPECT_EQ(Lines("一二三四<color=red>五</color>六", Settings(4.f * cjk)),
              (std::vector<std::string>{"一二三四", "<color=red>五</color>六"}));
    // Squares break like ideographs.
    EXPECT_EQ(Lines("一二<quad size=28 id=0>三", Settings(2.f * cjk)),
              (std::vector<std::string>{"一二", "<quad size=28 id=0>三"}));
}

TEST_F(TextGeneratorTest, PreferredSizesGrowWithTextAndWrapUnderAWidth) {
    EXPECT_EQ(Width("一二"), 2.f * cjk);
    EXPECT_GT(Width("一二三四"), Width("一二"));
    EXPECT_GT(Width("<size=40>一二</size>"), Width("一二"));
    EXPECT_EQ(Width("<color=red>一二</color>"), Width("一二")); // markup takes no room
    EXPECT_EQ(Width("一二\n一"), 2.f * cjk);

    float oneLine = gen.GetPreferredHeight("一二三四", Settings(10.f * cjk));
    float twoLines = gen.GetPreferredHeight("一二三四", Settings(2.f * cjk));
    EXPECT_GT(oneLine, 0);
    EXPECT_EQ(twoLines, 2 * oneLine);
    auto spaced = Settings(2.f * cjk);
    spaced.lineSpacing = 1.5f;
    EXPECT_EQ(gen.GetPreferredHeight("一二三四", spaced), oneLine * 2.5f);
    EXPECT_GT(gen.GetPreferredHeight("<size=56>一</size>", Settings(500)), oneLine);
    EXPECT_EQ(gen.GetPreferredHeight("", Settings(500)), 0);
}

TEST_F(TextGeneratorTest, TruncationCountsTheCharactersOnLinesThatFit) {
    float line = gen.GetPreferredHeight("一", Settings(500));
    gen.Populate("一二\n三四\n五六", Settings(500, 2 * line + 1));
    EXPECT_EQ(gen.lineCount(), 3);
    EXPECT_EQ(gen.visibleLineCount(), 2);
    EXPECT_EQ(gen.characterCountVisible(), 6);
    EXPECT_TRUE(gen.quads()[6].empty()); // hidden lines draw nothing
    EXPECT_TRUE(gen.quads()[7].empty());

    gen.Populate("一二三四五六", Settings(2.f * cjk, line)); // wrapped to three lines, one fits
    EXPECT_EQ(gen.characterCountVisible(), 2);
    gen.Populate("一二", Settings(500, line / 2));
    EXPECT_EQ(gen.characterCountVisible(), 0);
    auto s = Settings(500, line / 2);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    gen.Populate("一二", s);
    EXPECT_EQ(gen.characterCountVisible(), 2);
}

TEST_F(TextGeneratorTest, AlignsLinesInTheRectangle) {
    const float w = 300, h = 200;
    auto s = Settings(w, h);
    s.pivot = {0.5f, 0.5f};
    auto penOf = [&](int i, char32_t cp) {
        return gen.quads()[static_cast<size_t>(i)].min.x - lib.Glyph(face, 28, false, cp).left;
    };

    s.textAnchor = TextAnchor::UpperLeft;
    gen.Populate("一二", s);
    EXPECT_EQ(penOf(0, U'一'), -w / 2);
    EXPECT_EQ(gen.lines()[0].topY, h / 2);

    s.textAnchor = TextAnchor::MiddleCenter;
    gen.Populate("一二", s);
    EXPECT_NEAR(penOf(0, U'一'), -cjk, 0.5f);
    EXPECT_NEAR(gen.lines()[0].topY, gen.lines()[0].height / 2, 0.5f);

    s.textAnchor = TextAnchor::LowerRight;
    gen.Populate("一二", s);
    EXPECT_EQ(penOf(1, U'二'), w / 2 - cjk);
    EXPECT_EQ(gen.lines()[0].topY - gen.lines()[0].height, -h / 2);
}

TEST_F(TextGeneratorTest, RichStylesChangeSizeBoldAndColour) {
    auto s = Settings(500);
    s.color = {1, 1, 1, 0.5f};
    gen.Populate("<size=56>大</size>小<b>粗</b><color=#FF000080>红</color>", s);
    const auto& q = gen.quads();
    auto big = q[9], small = q[17], bold = q[21], red = q[43];
    EXPECT_GT(big.max.y - big.min.y, small.max.y - small.min.y);
    // Both sit on one baseline.
    EXPECT_EQ(big.max.y - lib.Glyph(face, 56, false, U'大').top,
              small.max.y - lib.Glyph(face, 28, false, U'小').top);
    EXPECT_GT(lib.Glyph(face, 28, true, U'粗').width, lib.Glyph(face, 28, false, U'粗').width);
    EXPECT_EQ(bold.max.x - bold.min.x, lib.Glyph(face, 28, true, U'粗').width);
    EXPECT_EQ(small.color, (Color32{255, 255, 255, 128}));
    EXPECT_EQ(red.color, (Color32{255, 0, 0, 64})); // the tag's alpha times the label's
}

TEST_F(TextGeneratorTest, RepeatsReuseTheLayoutAndGlyphsRasteriseOnce) {
    auto s = Settings(500);
    gen.Populate("成语填字游戏", s);
    int rasterised = lib.rasterisedCount();
    gen.Populate("成语填字游戏", s);
    EXPECT_EQ(gen.layoutCount(), 1);
    s.color = {1, 0, 0, 1};
    gen.Populate("成语填字游戏", s); // a colour change recolours only
    EXPECT_EQ(gen.layoutCount(), 1);
    EXPECT_EQ(gen.quads()[0].color, (Color32{255, 0, 0, 255}));
    s.generationExtents.x = 100;
    gen.Populate("成语填字游戏", s);
    EXPECT_EQ(gen.layoutCount(), 2);
    TextGenerator other;
    other.Populate("游戏成语", s);
    EXPECT_EQ(lib.rasterisedCount(), rasterised);
    // The quads sample the atlas where the glyph's pixels are.
    ASSERT_TRUE(gen.texture());
    const auto& q = gen.quads()[0];
    const auto& px = gen.texture()->pixels();
    int ps = gen.texture()->width();
    int inked = 0;
    for (int y = static_cast<int>(q.uvMin.y * ps); y < static_cast<int>(q.uvMax.y * ps); ++y)
        for (int x = static_cast<int>(q.uvMin.x * ps); x < static_cast<int>(q.uvMax.x * ps); ++x)
            inked += px[(static_cast<size_t>(y) * ps + x) * 4 + 3] > 0;
    EXPECT_GT(inked, 50);
    EXPECT_EQ(px[3], 0); // the corner zero texture coordinates point at stays empty
}

TEST_F(TextGeneratorTest, GlyphsOfOneLabelAreGatheredOnOnePage) {
    FontLibrary small(64); // room for a handful of glyphs a page
    int f = small.FaceOf(nullptr);
    std::vector<const GlyphInfo*> all;
    for (char32_t cp : std::u32string(U"一二三四五六七八九十"))
        all.push_back(&small.Glyph(f, 28, false, cp));
    ASSERT_GT(small.atlas().pageCount(), 2);
    std::vector<const GlyphInfo*> glyphs{all.front(), all[5], all.back()}; // on different pages
    int before = small.rasterisedCount();
    int page = small.GatherOnOnePage(glyphs);
    ASSERT_GE(page, 0);
    for (const GlyphInfo* g : glyphs) {
        const GlyphPlacement* on = g->PlacementOn(page);
        ASSERT_TRUE(on);
        // The copy has the same pixels as the original.
        const GlyphPlacement& first = g->placements.front();
        const auto& a = small.atlas().page(first.page)->pixels();
        const auto& b = small.atlas().page(page)->pixels();
        for (int y = 0; y < g->height; ++y)
            for (int x = 0; x < g->width; ++x)
                ASSERT_EQ(a[((first.y + y) * 64 + first.x + x) * 4 + 3],
                          b[((on->y + y) * 64 + on->x + x) * 4 + 3]);
    }
    EXPECT_EQ(small.rasterisedCount(), before); // copied, not rasterised again
}

} // namespace
