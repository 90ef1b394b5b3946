/*
 * Keeps a label's mesh and preferred sizes in step with its text and style fields. The setters and
 * the layout pass go through Refresh, which compares the fields with the copy in applied_ and
 * marks the vertices dirty on a difference. OnPopulateMesh later fills generator_ and turns its
 * glyph quads into vertices. Measuring uses the separate layoutGenerator_, so asking for a size or
 * a candidate's length leaves the drawn glyphs alone.
 */
#include "engine/ui/Text.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/text/FontLibrary.h"

namespace engine {

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v.Field("text", text_);
    v.Field("font", font);
    v.Field("fontSize", fontSize);
    v.Enum("fontStyle", fontStyle, {"Normal", "Bold"});
    v.Enum("alignment", alignment, kTextAnchorNames);
    v.Field("supportRichText", supportRichText);
    v.Enum("horizontalOverflow", horizontalOverflow, {"Wrap", "Overflow"});
    v.Enum("verticalOverflow", verticalOverflow, {"Truncate", "Overflow"});
    v.Field("lineSpacing", lineSpacing);
}

Text::Applied Text::Current() const {
    return {text_,
            font,
            fontSize,
            fontStyle,
            alignment,
            supportRichText,
            horizontalOverflow,
            verticalOverflow,
            lineSpacing,
            color};
}

// The comparison covers the fields Current copies; a new field that affects the mesh must be added
// to both, or a change to it goes unnoticed. A fresh label differs already, since applied_ starts
// with font size 0.
void Text::Refresh() {
    // Compared in place: this runs for every label in every layout pass.
    const Applied& a = applied_;
    if (a.text == text_ && a.font == font && a.fontSize == fontSize && a.fontStyle == fontStyle &&
        a.alignment == alignment && a.supportRichText == supportRichText &&
        a.horizontalOverflow == horizontalOverflow && a.verticalOverflow == verticalOverflow &&
        a.lineSpacing == lineSpacing && a.color == color)
        return;
    applied_ = Current(); // first: a dirty callback may set the text again
    SetVerticesDirty();
}

void Text::SetText(std::string value) {
    // Saves the move and the field comparison; a style field written directly still waits for the
    // next layout pass.
    if (value == text_) return;
    text_ = std::move(value);
    Refresh();
}

void Text::SetFont(FontPtr value) {
    font = std::move(value);
    Refresh();
}

void Text::SetFontSize(int value) {
    fontSize = value;
    Refresh();
}

void Text::SetFontStyle(FontStyle value) {
    fontStyle = value;
    Refresh();
}

void Text::SetAlignment(TextAnchor value) {
    alignment = value;
    Refresh();
}

void Text::SetSupportRichText(bool value) {
    supportRichText = value;
    Refresh();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode value) {
    horizontalOverflow = value;
    Refresh();
}

void Text::SetVerticalOverflow(VerticalWrapMode value) {
    verticalOverflow = value;
    Refresh();
}

void Text::SetLineSpacing(float value) {
    lineSpacing = value;
    Refresh();
}

// The hook through which directly written fields are noticed, as they pass no setter.
void Text::CalculateLayoutInputHorizontal() {
    Refresh();
}

FontPtr Text::activeFont() const {
    return font ? font : Font::Default();
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
    TextGenerationSettings s;
    s.font = activeFont();
    s.fontSize = fontSize;
    s.fontStyle = fontStyle;
    s.lineSpacing = lineSpacing;
    s.textAnchor = alignment;
    s.richText = supportRichText;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.generationExtents = extents;
    s.pivot = transform()->pivot;
    s.color = color;
    return s;
}

TextGenerator& Text::cachedTextGenerator() {
    // Populates on every call, so the result fits the present fields and rectangle even if no
    // rebuild has run since they changed.
    generator_.Populate(text_, GetGenerationSettings(transform()->rect().size()));
    return generator_;
}

int Text::VisibleCharacterCount(Text& label, std::string_view candidate) {
    // Uses the measuring generator, because generator_ must keep the quads and texture of the
    // label's own text.
    label.layoutGenerator_.Populate(candidate, label.GetGenerationSettings(label.transform()->rect().size()));
    return label.layoutGenerator_.characterCountVisible();
}

void Text::OnDisable() {
    Graphic::OnDisable();
    generator_.ReleasePage();
}

TexturePtr Text::mainTexture() const {
    if (generator_.texture()) return generator_.texture();
    // A label of reserved squares only still needs a texture whose corner is empty.
    if (!Runtime::Exists()) return nullptr;
    auto& atlas = FontLibrary::Get().atlas();
    // Null while the atlas has no page yet.
    return atlas.pageCount() > 0 ? atlas.page(0) : nullptr;
}

float Text::preferredWidth() const {
    // Width and height keep separate cache entries because they are measured with different
    // extents: zero here, the rectangle's width for the height.
    TextGenerationSettings s = GetGenerationSettings({0, 0});
    Preferred& p = preferredWidth_;
    // Measures again only if the text or a setting that affects layout has changed; layout may ask
    // for the same size many times.
    if (!p.valid || p.text != text_ || !p.settings.SameLayout(s)) {
        float value = layoutGenerator_.GetPreferredWidth(text_, s);
        p = {true, text_, std::move(s), value};
    }
    return p.value;
}

float Text::preferredHeight() const {
    // The rectangle's width must be final before this is asked: a narrower one can wrap the text
    // into more lines.
    TextGenerationSettings s = GetGenerationSettings({transform()->rect().width, 0});
    Preferred& p = preferredHeight_;
    if (!p.valid || p.text != text_ || !p.settings.SameLayout(s)) {
        float value = layoutGenerator_.GetPreferredHeight(text_, s);
        p = {true, text_, std::move(s), value};
    }
    return p.value;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    // Records what this mesh is built from. Otherwise a field written directly since the last
    // Refresh would mark the finished mesh dirty again.
    applied_ = Current();
    const TextGenerator& gen = cachedTextGenerator();
    for (const GlyphQuad& q : gen.quads()) {
        // Corners run top left, top right, bottom right, bottom left. The v axis runs opposite to
        // y: the top edge, max.y, takes uvMin.y. A quad from (0, 0) to (10, 20) starts with vertex
        // (0, 20) at uvMin.
        UIVertex v[4] = {{{q.min.x, q.max.y, 0}, q.color, {q.uvMin.x, q.uvMin.y}, {}},
                         {{q.max.x, q.max.y, 0}, q.color, {q.uvMax.x, q.uvMin.y}, {}},
                         {{q.max.x, q.min.y, 0}, q.color, {q.uvMax.x, q.uvMax.y}, {}},
                         {{q.min.x, q.min.y, 0}, q.color, {q.uvMin.x, q.uvMax.y}, {}}};
        vh.AddQuad(v);
    }
}

void RegisterTextComponents() {
    ComponentRegistry::Get().Register<Text>("Text");
    RegisterFontDecoders();
}

} // namespace engine
