/*
 * Drives a label through whole frames and reads back what it built. Setters mark the vertices
 * dirty at once, but the mesh and its texture are rebuilt during a frame, so the tests run one
 * before reading them. Preferred sizes and visible character counts are read straight after a
 * change, with no frame in between. The last tests cover the font in use, creation by name,
 * cloning and the font decoders, whose result is drawn by the same label.
 */
#include "engine/AssetLoaders.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/support/RuntimeFixture.h"

#include <fstream>
#include <iterator>

using namespace engine;

namespace {

// A screen-space canvas with one label in it, drawn through the null device.
class TextComponentTest : public testsupport::RuntimeTest {
protected:
    TextComponentTest() {
        canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<CanvasScaler>();
        label = GameObject::Create("Label", canvasObject)->AddComponent<Text>();
        label->transform()->sizeDelta = {400, 200};
        UISystem::Get();
    }
    // The advance of one plain ideograph at the label's current font size; a value taken earlier
    // no longer fits once the size changes.
    int Cjk() {
        return FontLibrary::Get()
            .Glyph(FontLibrary::Get().FaceOf(nullptr), label->fontSize, false, U'一')
            .advance;
    }

    GameObject* canvasObject;
    Text* label;
};

TEST_F(TextComponentTest, DrawsFourVerticesPerSourceCharacterFromTheAtlas) {
    const std::string text = "成语<color=#66cc66>填字</color> Idiom\n<size=40>游戏</size><quad size=28 id=0>";
    label->SetText(text);
    rt().RunFrame();
    // Counts code points, not bytes, and includes the tags and the line break: 71 here, so 284
    // vertices and 426 indices. Markup keeps its place in the mesh as empty quads, which lets a
    // source index find its vertices.
    const int n = static_cast<int>(Utf8Length(text));
    const VertexHelper& mesh = label->GetMesh();
    EXPECT_EQ(mesh.currentVertCount(), 4 * n);
    EXPECT_EQ(mesh.currentIndexCount(), 6 * n);
    // The canvas counts the expanded triangles, six vertices for each quad, not the four shared
    // corners.
    EXPECT_EQ(UISystem::Get().lastVertexCount(), static_cast<size_t>(6 * n));

    TexturePtr atlas = label->mainTexture();
    ASSERT_TRUE(atlas);
    const auto& px = atlas->pixels();
    size_t inked = 0;
    // Pixels are four bytes each, so starting at 3 visits the alpha values, where the glyph's ink
    // is kept.
    for (size_t i = 3; i < px.size(); i += 4)
        inked += px[i] != 0;
    EXPECT_GT(inked, 500u);
    EXPECT_EQ(px[0], 255); // white, so the vertex colour tints it
}

TEST_F(TextComponentTest, TriangleStreamReadsTopLeftTopRightBottomRightBottomLeft) {
    label->SetText("一<quad size=30 id=5>");
    rt().RunFrame();
    std::vector<UIVertex> stream;
    label->GetMesh().GetUIVertexStream(stream);
    // The ideograph and the 19 characters of the quad tag make 20 quads, each of two triangles.
    ASSERT_EQ(stream.size(), 6u * 20);
    // Quad 0 is the ideograph and quad 1 the tag's first character, which carries the square; the
    // rest of the tag follows from quad 2.
    for (int glyph : {0, 1}) {
        const UIVertex* v = &stream[static_cast<size_t>(6 * glyph)];
        float left = v[0].position.x, top = v[0].position.y;
        float right = v[1].position.x, bottom = v[2].position.y;
        EXPECT_LT(left, right);
        // Positions grow upward, unlike the texture's v, so the top edge has the larger y.
        EXPECT_GT(top, bottom);
        EXPECT_EQ(v[1].position.y, top);
        EXPECT_EQ(v[2].position.x, right);
        // The second triangle starts at the bottom right corner and ends at the top left, sharing
        // both with the first.
        EXPECT_EQ(v[3].position, v[2].position);
        EXPECT_EQ(v[4].position, (Vector3{left, bottom, 0}));
        EXPECT_EQ(v[5].position, v[0].position);
        // Top-left samples the glyph's top-left: v grows downward.
        if (glyph == 0) {
            EXPECT_LT(v[0].uv0.y, v[4].uv0.y);
        }
    }
    // The quad tag's square: 30×30 at index 1, no texture coordinates (the emoji pass sets them).
    const UIVertex* q = &stream[6];
    // Vertex 1 is the top right corner and vertex 4 the bottom left, so these two differences are
    // the square's width and height.
    EXPECT_EQ(q[1].position.x - q[0].position.x, 30);
    EXPECT_EQ(q[0].position.y - q[4].position.y, 30);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(q[k].uv0, Vector2{});
}

TEST_F(TextComponentTest, RebuildsOnlyWhenTextSettingsOrRectangleChange) {
    label->SetText("成语填字");
    rt().RunFrame();
    TextGenerator& gen = label->cachedTextGenerator();
    // The baseline is taken after the first frame, which already had to lay the text out.
    int layouts = gen.layoutCount();
    rt().RunFrames(5);
    EXPECT_EQ(gen.layoutCount(), layouts);
    EXPECT_FALSE(label->verticesDirty());

    label->SetText("成语填字"); // the same text
    EXPECT_FALSE(label->verticesDirty());
    int callbacks = 0;
    // The callback runs inside the setter, not at the next frame, so the count can be checked
    // right away.
    int id = label->RegisterDirtyVerticesCallback([&] { ++callbacks; });
    label->SetText("成语");
    EXPECT_TRUE(label->verticesDirty());
    EXPECT_EQ(callbacks, 1);
    // The callback holds a local counter by reference, while the label belongs to the fixture and
    // outlives this body; it must be removed before the counter goes away.
    label->UnregisterDirtyVerticesCallback(id);
    rt().RunFrame();
    EXPECT_EQ(label->GetMesh().currentVertCount(), 8);

    // Font size and style are each followed by a frame, which clears the dirty mark; otherwise the
    // second check would pass on the mark left by the first.
    label->SetFontSize(40);
    EXPECT_TRUE(label->verticesDirty());
    rt().RunFrame();
    label->SetFontStyle(FontStyle::Bold);
    EXPECT_TRUE(label->verticesDirty());
    rt().RunFrame();

    // A field written directly is picked up by the next frame's layout pass.
    auto glyphWidth = [&] {
        return label->GetMesh().vertices()[1].position.x - label->GetMesh().vertices()[0].position.x;
    };
    // Half the font size should give about half the width; the factor 0.6 leaves room for rounding
    // to whole pixels.
    float at40 = glyphWidth();
    label->fontSize = 20;
    rt().RunFrame();
    EXPECT_FALSE(label->verticesDirty());
    EXPECT_LT(glyphWidth(), at40 * 0.6f);

    // Read again because the changes above have caused layouts of their own. A new rectangle must
    // add exactly one.
    layouts = gen.layoutCount();
    label->transform()->sizeDelta = {100, 200};
    rt().RunFrame();
    EXPECT_EQ(gen.layoutCount(), layouts + 1);
}

TEST_F(TextComponentTest, PreferredSizesAndVisibleCharacters) {
    // Measured once at the default size, which this test does not change, so the widths below are
    // exact multiples of it.
    const float cjk = static_cast<float>(Cjk());
    label->SetText("一二");
    float two = label->preferredWidth();
    EXPECT_EQ(two, 2 * cjk);
    label->SetText("一二三四");
    EXPECT_EQ(label->preferredWidth(), 4 * cjk);
    float oneLine = label->preferredHeight();
    // Exactly two ideographs wide: the four characters wrap into two lines of two.
    label->transform()->sizeDelta = {2 * cjk, 200};
    EXPECT_EQ(label->preferredHeight(), 2 * oneLine); // wrapped under the narrower width

    // One line's height: only what fits that line is visible.
    label->transform()->sizeDelta = {2 * cjk, oneLine};
    EXPECT_EQ(label->characterCountVisible(), 2);
    // Five characters would need three lines at this width and only the first fits, so two are
    // visible. The candidate is measured with the label's settings and rectangle.
    EXPECT_EQ(Text::VisibleCharacterCount(*label, "甲乙丙丁戊"), 2);
    EXPECT_EQ(Text::VisibleCharacterCount(*label, "甲"), 1);
    EXPECT_EQ(label->text(), "一二三四"); // the candidate did not touch the label
    // With vertical overflow the lines below the rectangle count too, so all five are visible.
    label->SetVerticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_EQ(Text::VisibleCharacterCount(*label, "甲乙丙丁戊"), 5);
}

TEST_F(TextComponentTest, DrawsWithTheDefaultFontAndAnotherFamily) {
    // No font is set on a new label; the default is supplied on reading and the field stays null.
    EXPECT_FALSE(label->font);
    EXPECT_EQ(label->activeFont(), Font::Default());
    label->SetText("默认");
    rt().RunFrame();
    EXPECT_EQ(label->GetMesh().currentVertCount(), 8);
    EXPECT_TRUE(label->mainTexture());
    // Setting a font where there was none marks the label dirty, even though it names the family
    // already drawn.
    label->SetFont(Font::FromFamily(Font::kDefaultFamily));
    EXPECT_TRUE(label->verticesDirty());
}

TEST_F(TextComponentTest, RegisteredByNameAndClonedWithItsFields) {
    // The registration must come before the look-up by name.
    RegisterTextComponents();
    const ComponentType* type = ComponentRegistry::Get().Find("Text");
    ASSERT_TRUE(type);
    // Adding by name returns the base component type, so the cast checks that a Text was really
    // made.
    auto* made = GameObject::Create("Made", canvasObject)->AddComponent("Text");
    ASSERT_TRUE(dynamic_cast<Text*>(made));
    EXPECT_EQ(static_cast<Text*>(made)->fontSize, 28);

    label->SetText("<b>克隆</b>");
    label->SetFontSize(36);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetFont(Font::FromFamily("WenQuanYi Micro Hei"));
    Text* copy = Instantiate(label, canvasObject);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->text(), "<b>克隆</b>");
    EXPECT_EQ(copy->fontSize, 36);
    EXPECT_EQ(copy->alignment, TextAnchor::MiddleCenter);
    // The font goes along to the clone together with the text and the plain fields.
    EXPECT_EQ(copy->font, label->font);
    EXPECT_TRUE(copy->supportRichText);
}

TEST_F(TextComponentTest, FontDecodersNameAFamilyOrCarryTheFileBytes) {
    RegisterTextComponents();
    // A decoder is chosen by the path's ending and the wanted type; the decoder itself then gets
    // the file's content and a name.
    auto* decodeFamily = AssetLoaders::Get().Find("Assets/Res/Fonts/Main.font", typeid(Font));
    ASSERT_TRUE(decodeFamily);
    auto font =
        std::dynamic_pointer_cast<Font>((*decodeFamily)(R"({"family": "WenQuanYi Micro Hei"})", "Main.font"));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->family, "WenQuanYi Micro Hei");
    // The capture has to exist before the decoder runs. Bad content gives a null result and an
    // error that names the file.
    LogCapture capture;
    EXPECT_FALSE((*decodeFamily)("not json", "Bad.font"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Bad.font"));

    auto* decodeFile = AssetLoaders::Get().Find("x.ttf", typeid(Font));
    ASSERT_TRUE(decodeFile);
    // The default face's own file serves as input, so the test needs no font file of its own.
    std::string path = FontLibrary::Get().FacePath(FontLibrary::Get().FaceOf(nullptr));
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto fromBytes = std::dynamic_pointer_cast<Font>((*decodeFile)(bytes, "x.ttc"));
    ASSERT_TRUE(fromBytes);
    label->SetFont(fromBytes);
    label->SetText("字");
    rt().RunFrame();
    EXPECT_EQ(label->GetMesh().currentVertCount(), 4);
    // Four vertices would be there for an empty quad too; the width shows that a glyph was really
    // found in the bytes.
    EXPECT_GT(label->GetMesh().vertices()[1].position.x - label->GetMesh().vertices()[0].position.x, 10);
}

} // namespace
