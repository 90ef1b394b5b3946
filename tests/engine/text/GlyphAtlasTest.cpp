#include "engine/GameObject.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextGenerator.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

uint8_t AlphaAt(const Texture& t, int x, int y) {
    return t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4 + 3];
}

TEST(GlyphAtlasTest, RecyclesTheLeastRecentlyUsedPageNoOneHolds) {
    GlyphAtlas atlas(64, 2);
    int first = atlas.currentPage();
    auto spot = atlas.Allocate(first, 4, 4);
    ASSERT_TRUE(spot);
    const uint8_t ink[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    atlas.Write(*spot, 4, 4, ink);
    atlas.Touch(first, 5);
    bool cleared = true;
    EXPECT_EQ(atlas.NextPage(6, &cleared), 1); // under the bound: a new page
    EXPECT_FALSE(cleared);
    atlas.Touch(1, 6);

    // Used before the protected mark, held by no one: cleared and reused, its first spot again.
    const Texture* texture = atlas.page(first).get();
    EXPECT_EQ(atlas.NextPage(6, &cleared), first);
    EXPECT_TRUE(cleared);
    EXPECT_EQ(atlas.page(first).get(), texture); // the same texture, new pixels
    EXPECT_EQ(AlphaAt(*atlas.page(first), spot->x, spot->y), 0);
    auto again = atlas.Allocate(first, 4, 4);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->x, spot->x);
    EXPECT_EQ(again->y, spot->y);
    EXPECT_EQ(atlas.recycledCount(), 1);

    // A page a label holds, or one used since the mark, is never recycled: past the bound instead.
    TexturePtr held = atlas.page(1);
    EXPECT_EQ(atlas.NextPage(7, &cleared), 2);
    EXPECT_FALSE(cleared);
    held.reset();
    atlas.Touch(0, 9);
    atlas.Touch(1, 9);
    EXPECT_EQ(atlas.NextPage(9, &cleared), 3);
    EXPECT_EQ(atlas.overflowCount(), 2);
    EXPECT_EQ(atlas.pageCount(), 4);
}

class GlyphAtlasBoundTest : public testsupport::RuntimeTest {
protected:
    FontLibrary& lib = FontLibrary::Get();
    // Rasterises the same glyphs into an atlas of its own that never recycles: what they look like.
    FontLibrary reference{GlyphAtlas::kDefaultPageSize, 100};
    int face = lib.FaceOf(nullptr);
    int refFace = reference.FaceOf(nullptr);

    // Every inked quad samples, on a live atlas page, exactly the pixels of its glyph.
    void ExpectDrawsItsGlyphs(const TextGenerator& gen, const std::u32string& text, int size) {
        ASSERT_TRUE(gen.texture());
        const GlyphAtlas& atlas = lib.atlas();
        bool onPage = false;
        for (int p = 0; p < atlas.pageCount(); ++p)
            onPage = onPage || atlas.page(p) == gen.texture();
        ASSERT_TRUE(onPage);
        const Texture& page = *gen.texture();
        const float ps = static_cast<float>(atlas.pageSize());
        ASSERT_EQ(gen.quads().size(), text.size());
        for (size_t i = 0; i < text.size(); ++i) {
            const GlyphQuad& q = gen.quads()[i];
            const GlyphInfo& want = reference.Glyph(refFace, size, false, text[i]);
            ASSERT_EQ(q.empty(), !want.hasInk()) << "character " << i;
            if (q.empty()) continue;
            int x0 = static_cast<int>(std::lround(q.uvMin.x * ps)), y0 = static_cast<int>(std::lround(q.uvMin.y * ps));
            ASSERT_EQ(static_cast<int>(std::lround(q.uvMax.x * ps)) - x0, want.width);
            ASSERT_EQ(static_cast<int>(std::lround(q.uvMax.y * ps)) - y0, want.height);
            ASSERT_TRUE(x0 > 0 && y0 > 0 && x0 + want.width < page.width() && y0 + want.height < page.height());
            const GlyphPlacement& r = want.placements.front();
            const Texture& refPage = *reference.atlas().page(r.page);
            for (int y = 0; y < want.height; ++y)
                for (int x = 0; x < want.width; ++x)
                    ASSERT_EQ(AlphaAt(page, x0 + x, y0 + y), AlphaAt(refPage, r.x + x, r.y + y))
                        << "character " << i << " at " << x << "," << y;
        }
    }
};

// Thousands of distinct characters over a session, a screenful of labels alive at a time: the
// atlas stays within its pages, and every label draws its own glyphs, also after their pages
// were recycled and the characters came back.
TEST_F(GlyphAtlasBoundTest, ManyDistinctCharactersStayWithinTheBound) {
    constexpr int kDistinct = 5000, kPerLabel = 20, kLive = 24;
    std::vector<TextGenerator> live(kLive);
    std::vector<std::pair<std::u32string, int>> shown(kLive);
    const std::u32string common = U"成语填字";
    int label = 0;
    auto show = [&](char32_t from) {
        // A few characters every screen shows and some seen before, with new ones: glyphs of
        // several pages in one label.
        std::u32string text = common.substr(0, 1 + label % 4);
        for (int k = 2; k <= 5; ++k)
            text += static_cast<char32_t>(0x4E00 + (from - 0x4E00) / k);
        for (int k = 0; k < kPerLabel; ++k)
            text += static_cast<char32_t>(from + k);
        TextGenerationSettings s;
        s.fontSize = 28 + 12 * (label % 3);
        s.horizontalOverflow = HorizontalWrapMode::Overflow;
        s.verticalOverflow = VerticalWrapMode::Overflow;
        TextGenerator& gen = live[static_cast<size_t>(label % kLive)];
        gen.Populate(EncodeUtf8(text), s);
        ExpectDrawsItsGlyphs(gen, text, s.fontSize);
        shown[static_cast<size_t>(label % kLive)] = {text, s.fontSize};
        ++label;
    };
    for (int c = 0; c < kDistinct; c += kPerLabel) {
        show(static_cast<char32_t>(0x4E00 + c));
        if (HasFatalFailure()) return;
        ASSERT_LE(lib.atlas().pageCount(), GlyphAtlas::kDefaultMaxPages);
    }
    EXPECT_GT(lib.atlas().recycledCount(), 0);
    // The first characters again, at the sizes they had: their pages were recycled since.
    label = 0;
    for (int c = 0; c < 40 * kPerLabel; c += kPerLabel) {
        show(static_cast<char32_t>(0x4E00 + c));
        if (HasFatalFailure()) return;
    }
    // Labels kept alive all along still sample their own glyphs.
    for (int i = 0; i < kLive; ++i)
        ExpectDrawsItsGlyphs(live[static_cast<size_t>(i)], shown[static_cast<size_t>(i)].first,
                             shown[static_cast<size_t>(i)].second);
    EXPECT_LE(lib.atlas().pageCount(), GlyphAtlas::kDefaultMaxPages);
    EXPECT_EQ(lib.atlas().overflowCount(), 0);
}

// Labels shown once and then hidden for good, as pooled tiles and cached windows are: a hidden
// label holds no page, so the atlas still recycles; shown again, a label gathers its glyphs anew.
TEST_F(GlyphAtlasBoundTest, HiddenLabelsHoldNoPage) {
    constexpr int kDistinct = 5000, kPerLabel = 20;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    std::vector<std::pair<Text*, std::u32string>> hidden;
    for (int c = 0; c < kDistinct; c += kPerLabel) {
        std::u32string text;
        for (int k = 0; k < kPerLabel; ++k)
            text += static_cast<char32_t>(0x4E00 + c + k);
        Text* label = GameObject::Create("Label", canvas)->AddComponent<Text>();
        label->transform()->sizeDelta = {2000, 100};
        label->SetFontSize(48); // 5000 glyphs of this size fill the atlas more than once
        label->SetText(EncodeUtf8(text));
        ExpectDrawsItsGlyphs(label->cachedTextGenerator(), text, label->fontSize);
        if (HasFatalFailure()) return;
        label->gameObject()->SetActive(false);
        hidden.push_back({label, text});
    }
    EXPECT_GT(lib.atlas().recycledCount(), 0);
    EXPECT_EQ(lib.atlas().overflowCount(), 0);
    EXPECT_LE(lib.atlas().pageCount(), GlyphAtlas::kDefaultMaxPages);

    auto& [first, text] = hidden.front();
    first->gameObject()->SetActive(true);
    ExpectDrawsItsGlyphs(first->cachedTextGenerator(), text, first->fontSize);
}

TEST_F(GlyphAtlasBoundTest, MeasuringPlacesNothingOnThePages) {
    TextGenerator measure(TextGenerator::kMeasure);
    TextGenerationSettings s;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_GT(measure.GetPreferredWidth("成语填字", s), 0);
    EXPECT_FALSE(measure.texture());
    int pages = lib.atlas().pageCount();
    TextGenerator draw;
    draw.Populate("成语填字", s);
    ExpectDrawsItsGlyphs(draw, U"成语填字", s.fontSize);
    EXPECT_EQ(lib.atlas().pageCount(), pages);
}

} // namespace
