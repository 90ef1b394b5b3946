#include "game/ui/text/TextEx.h"
#include "game/ui/text/Emojis.h"
#include "game/ui/text/TextExt.h"
#include "tests/game/ui/UiTestScene.h"

#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using game::Emojis;
using game::TextEx;

namespace {

class TextExTest : public uitest::UiTestScene {
protected:
    TextExTest() {
        atlas = std::make_shared<Texture>(256, 64);
        std::vector<SpritePtr> sprites;
        for (int i = 0; i < 4; ++i) {
            auto s = std::make_shared<Sprite>();
            s->texture = atlas;
            s->rect = {static_cast<float>(64 * i), 0, 64, 64};
            sprites.push_back(s);
        }
        sheet = GameObject::Create("Emojis", gameUI())->AddComponent<Emojis>();
        sheet->SetEmojis(sprites);
    }

    // A label with emoji on, created inactive so its fields are set before it wakes.
    TextEx* Label(const std::string& text, bool emoji = true, bool rich = true) {
        auto* go = GameObject::Create("Label", gameUI());
        go->SetActive(false);
        go->transform()->sizeDelta = {600, 200};
        auto* label = go->AddComponent<TextEx>();
        label->fontSize = 30;
        label->emoji = emoji;
        label->emojis = sheet;
        label->supportRichText = rich;
        label->SetText(text);
        go->SetActive(true);
        return label;
    }
    static std::vector<UIVertex> Stream(TextEx* label) {
        std::vector<UIVertex> s;
        label->GetMesh().GetUIVertexStream(s);
        return s;
    }

    TexturePtr atlas;
    Emojis* sheet = nullptr;
};

TEST_F(TextExTest, EmojiMarkupBecomesQuadTagsThatFollowTheFontSize) {
    struct Case {
        const char* text;
        bool emoji, rich;
        float scale;
        const char* expected;
    } cases[] = {
        {"赞[e:3]", true, true, 1, "赞<quad size=30 id=3>"},
        {"[e:03][e:0]", true, true, 1, "<quad size=30 id=3><quad size=30 id=0>"},
        {"[e:3]", true, true, 1.5f, "<quad size=45 id=3>"},
        {"[e:4]", true, true, 1, "[e:4]"},                   // not one of the four sprites
        {"[e:99]", true, true, 1, "[e:99]"},                 //
        {"[e:4294967296]", true, true, 1, "[e:4294967296]"}, // does not fit 32 bits
        {"[e:]x[e:1", true, true, 1, "[e:]x[e:1"},           // not markup
        {"[e:3]", false, true, 1, "[e:3]"},                  // emoji off
        {"[e:3]", true, false, 1, "[e:3]"},                  // no rich text
        {"<quad size=12 id=2>", true, true, 1, "<quad size=30 id=2>"},
        {"<quad size=12 id=77>", true, true, 1, "<quad size=30 id=77>"}, // resized, though it shows nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto* go = GameObject::Create("Label", gameUI());
        go->SetActive(false);
        auto* label = go->AddComponent<TextEx>();
        label->fontSize = 30;
        label->emoji = c.emoji;
        label->supportRichText = c.rich;
        label->emojis = sheet;
        label->emojiScale = c.scale;
        label->SetText(c.text);
        go->SetActive(true);
        EXPECT_EQ(label->text(), c.expected);
    }

    TextEx* label = Label("[e:3]");
    label->SetFontSize(40);
    EXPECT_EQ(label->text(), "<quad size=40 id=3>");
    label->fontSize = 24; // a plain field write is seen at the next layout pass
    rt().RunFrame();
    EXPECT_EQ(label->text(), "<quad size=24 id=3>");
}

TEST_F(TextExTest, EachEmojiTakesTheQuadOfItsTagsFirstCharacterCountedInCodePoints) {
    // Two CJK characters (six bytes) before the tag: its quad is number 2, not 6.
    TextEx* label = Label("成语[e:1]好");
    ASSERT_EQ(label->text(), "成语<quad size=30 id=1>好");
    size_t quadIndex = 2;
    auto stream = Stream(label);
    ASSERT_EQ(stream.size(), 6 * Utf8Length(label->text()));
    Vector2 c[4]; // bottom-left, top-left, top-right, bottom-right
    sheet->At(1)->Corners(c);
    const Vector2 expected[6] = {c[1], c[2], c[3], c[3], c[0], c[1]}; // the quad's TL, TR, BR, BR, BL, TL
    for (size_t k = 0; k < 6; ++k) {
        const UIVertex& v = stream[6 * quadIndex + k];
        EXPECT_EQ(v.uv0, (Vector2{0, 0}));
        EXPECT_EQ(v.uv1, expected[k]) << k;
    }
    // The characters around it still draw from the font.
    EXPECT_NE(stream[0].uv0, (Vector2{0, 0}));
    EXPECT_NE(stream[6 * (Utf8Length(label->text()) - 1)].uv0, (Vector2{0, 0}));
    // The label's material carries the atlas beside the font.
    ASSERT_TRUE(label->material);
    EXPECT_EQ(label->material->emojiTexture, atlas);
}

TEST_F(TextExTest, AQuadTagWithAnIdOutsideTheSheetShowsNoEmojiAndIndexesNothing) {
    for (const char* text : {"名<quad size=30 id=7>", "名<quad size=30 id=4294967296>",
                             "名<quad size=30 id=99999999999999999999>"}) {
        SCOPED_TRACE(text);
        TextEx* label = Label(text);
        auto stream = Stream(label);
        ASSERT_GE(stream.size(), 12u);
        for (size_t k = 6; k < 12; ++k) {
            EXPECT_EQ(stream[k].uv1, (Vector2{0, 0}));
            EXPECT_EQ(stream[k].color.a, 0); // an empty square
        }
    }
}

TEST_F(TextExTest, OutlinesBoldAndGradientCopyTheGlyphsBeneathThemselves) {
    TextEx* plain = Label("字", false);
    const auto base = Stream(plain);
    const size_t n = base.size();
    ASSERT_EQ(n, 6u);

    struct Case {
        const char* name;
        bool bold;
        float outline1, outline2;
        size_t copies;    // of the glyph stream
        float innerWidth; // of the inner ring, 0 for none
    } cases[] = {
        {"outer ring without an inner one", false, 0, 3, 1, 0},
        {"inner ring", false, 2, 0, 9, 2},
        {"both rings", false, 2, 3, 17, 2},
        {"bold", true, 0, 0, 4, 0},
        {"bold with an inner ring", true, 2, 0, 12, 2.5f},
        {"bold with both rings", true, 2, 3, 20, 2.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextEx* label = Label("字", false);
        label->isBold = c.bold;
        label->outline1 = c.outline1;
        label->outline2 = c.outline2;
        label->outlineColor1 = {0.5f, 0, 0, 1};
        label->SetVerticesDirty();
        auto s = Stream(label);
        ASSERT_EQ(s.size(), c.copies * n);
        if (c.innerWidth > 0) {
            // The inner ring comes right below the glyphs, around the unshifted shapes.
            size_t ring = (c.outline2 > 0 ? 8 : 0) * n;
            for (size_t k = 0; k < 8; ++k) {
                const UIVertex& v = s[ring + k * n];
                EXPECT_NEAR(v.position.x - base[0].position.x, c.innerWidth * TextEx::ox[k], 1e-4);
                EXPECT_NEAR(v.position.y - base[0].position.y, c.innerWidth * TextEx::oy[k], 1e-4);
                EXPECT_EQ(v.color, Color32::From({0.5f, 0, 0, 1}));
            }
        }
        if (c.bold) {
            const UIVertex& last = s[s.size() - n]; // the fourth bold copy, drawn on top
            EXPECT_NEAR(last.position.x - base[0].position.x, -0.5f, 1e-4);
            EXPECT_NEAR(last.position.y - base[0].position.y, -0.5f, 1e-4);
        }
    }

    TextEx* gradient = Label("字", false);
    gradient->m_UseColor2 = true;
    gradient->m_Color2 = {0, 0, 1, 1};
    gradient->SetVerticesDirty();
    auto g = Stream(gradient);
    ASSERT_EQ(g.size(), n);
    for (size_t i = 0; i < n; ++i)
        EXPECT_EQ(g[i].color == Color32::From({0, 0, 1, 1}), i >= 2 && i <= 4) << i;
}

TEST_F(TextExTest, FormatTryGivesTheFormatItselfOnAnyFailure) {
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* expected;
    } cases[] = {
        {"<quad size={0} id={1}>", {"30", "2"}, "<quad size=30 id=2>"},
        {"{1}{0}{1}", {"a", "b"}, "bab"},
        {"{{{0}}}", {"x"}, "{x}"},
        {"{2}", {"a"}, "{2}"},
        {"{0", {"a"}, "{0"},
        {"a}b", {}, "a}b"},
        {"{x}", {"a"}, "{x}"},
        {"{}", {"a"}, "{}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextEx::Format_Try(c.format, c.args), c.expected) << c.format;
}

TEST_F(TextExTest, EllipsisCutsANameToItsLabel) {
    auto* go = GameObject::Create("Name", gameUI());
    go->transform()->sizeDelta = {150, 40};
    auto* label = go->AddComponent<Text>();
    label->fontSize = 30;
    label->horizontalOverflow = HorizontalWrapMode::Wrap;

    game::TextExt::SetTextWithEllipsis(label, "张三");
    EXPECT_EQ(label->text(), "张三");

    game::TextExt::SetTextWithEllipsis(label, "欧阳明月清风徐来");
    const std::string cut = label->text();
    ASSERT_GE(cut.size(), 3u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    EXPECT_LT(Utf8Length(cut), Utf8Length("欧阳明月清风徐来") + 3);
    EXPECT_EQ(Text::VisibleCharacterCount(*label, cut), static_cast<int>(Utf8Length(cut)));

    go->transform()->sizeDelta = {10, 10};
    game::TextExt::SetTextWithEllipsis(label, "欧阳明月清风徐来");
    EXPECT_EQ(label->text(), "");
}

TEST_F(TextExTest, TheGamesEmojiSheetLoadsFromItsAtlas) {
    auto* go = GameObject::Create("Sheet", gameUI());
    go->SetActive(false);
    auto* emojis = go->AddComponent<Emojis>();
    emojis->atlas = LoadAsset<Texture>("Assets/Res/Textures/Emoji/emoji_atlas.png");
    emojis->sheet = LoadAsset<TextAsset>("Assets/Res/Textures/Emoji/emoji_atlas.json");
    go->SetActive(true);
    ASSERT_TRUE(emojis->atlas);
    const auto& list = emojis->emojis();
    ASSERT_GE(list.size(), 8u);
    for (const auto& s : list) {
        ASSERT_TRUE(s);
        EXPECT_EQ(s->texture, emojis->atlas);
        EXPECT_EQ(s->rect.width, 64);
    }
    EXPECT_EQ(emojis->At(static_cast<int64_t>(list.size())), nullptr);
}

TEST_F(TextExTest, AnEmojiSheetWithMissingOrOddRectsKeepsTheLaterIds) {
    auto atlas = LoadAsset<Texture>("Assets/Res/Textures/Emoji/emoji_atlas.png");
    ASSERT_TRUE(atlas);
    struct Case {
        const char* sheet;
        size_t count; // entries, the faulty ones as none
        int good;     // the one entry that is a sprite, or -1
    } cases[] = {
        {R"({"sprites":[{"name":"smile"}]})", 1, -1},
        {R"({"sprites":[{"name":"a","rect":[0,0,64]},{"rect":[0,0,64,64]}]})", 2, 1},
        {R"({"sprites":[{"rect":[0,0,1e300,64]},"x",{"rect":[0,0,64,64]}]})", 3, 2},
        {R"({"sprite":[]})", 0, -1},
        {R"([1])", 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        auto* go = GameObject::Create("Sheet", gameUI());
        go->SetActive(false);
        auto* emojis = go->AddComponent<Emojis>();
        emojis->atlas = atlas;
        auto text = std::make_shared<TextAsset>();
        text->text = c.sheet;
        text->path = "sheet.json";
        emojis->sheet = text;
        engine::LogCapture log;
        go->SetActive(true);
        const auto& list = emojis->emojis();
        ASSERT_EQ(list.size(), c.count);
        for (size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(list[i] != nullptr, static_cast<int>(i) == c.good) << i;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "emoji sheet sheet.json"));
    }
}

} // namespace
