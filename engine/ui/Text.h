#pragma once
// The UI's text label: UTF-8 text with optional rich-text markup, laid out by a TextGenerator
// and drawn from the glyph atlas. Its mesh has one quad per code point of the text (markup
// included), so character i of the text is vertices 4i..4i+3 of the mesh and 6i..6i+5 of its
// triangle stream.

#include "engine/text/TextGenerator.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <string_view>

namespace engine {

class Text : public Graphic {
public:
    // A field written directly is picked up at the next layout pass; the setters mark the mesh
    // at once.
    FontPtr font; // none: Font::Default()
    int fontSize = 28;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;

    void Fields(FieldVisitor& v) override;

    const std::string& text() const { return text_; }
    // Marks the mesh for a rebuild, unless the text is the same.
    void SetText(std::string value);
    void SetFont(FontPtr value);
    void SetFontSize(int value);
    void SetFontStyle(FontStyle value);
    void SetAlignment(TextAnchor value);
    void SetSupportRichText(bool value);
    void SetHorizontalOverflow(HorizontalWrapMode value);
    void SetVerticalOverflow(VerticalWrapMode value);
    void SetLineSpacing(float value);

    // The font the label draws with: its own, or the default.
    FontPtr activeFont() const;
    // The settings the label lays its text out with, for a rectangle of this size.
    TextGenerationSettings GetGenerationSettings(Vector2 extents) const;

    // The generator of the drawn mesh, populated with the current text for the current rectangle.
    TextGenerator& cachedTextGenerator();
    // How many characters (code points) of the current text fit the rectangle.
    int characterCountVisible() { return cachedTextGenerator().characterCountVisible(); }
    // How many characters of `candidate` would fit this label's rectangle under its settings
    // (for cutting a name with "..."); the label itself is not changed.
    static int VisibleCharacterCount(Text& label, std::string_view candidate);

    // The atlas page of the label's glyphs.
    TexturePtr mainTexture() const override;

    // Width unwrapped; height wrapped to the rectangle's width.
    float preferredWidth() const override;
    float preferredHeight() const override;
    void CalculateLayoutInputHorizontal() override;

    // A hidden label holds no glyph page, so that the atlas can recycle it.
    void OnDisable() override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    struct Applied {
        std::string text;
        FontPtr font;
        int fontSize = 0;
        FontStyle fontStyle{};
        TextAnchor alignment{};
        bool supportRichText = false;
        HorizontalWrapMode horizontalOverflow{};
        VerticalWrapMode verticalOverflow{};
        float lineSpacing = 0;
        Color color;
    };
    // Marks the mesh dirty when anything it depends on changed since it was last marked.
    void Refresh();
    Applied Current() const;

    std::string text_;
    Applied applied_;
    TextGenerator generator_;
    mutable TextGenerator layoutGenerator_{TextGenerator::kMeasure}; // preferred sizes and candidate texts
    struct Preferred {
        bool valid = false;
        std::string text;
        TextGenerationSettings settings;
        float value = 0;
    };
    mutable Preferred preferredWidth_, preferredHeight_;
};

// Registers the text components ("Text") and the font asset decoders. Explicit, because a
// static initialiser in a static library may never be linked in.
void RegisterTextComponents();

} // namespace engine
