#pragma once
// Lays out a label's text: one glyph quad per code point of the source text, markup included
// (a tag's characters get empty quads, a <quad> tag's first character the reserved square), so
// that character i of the text is quad i of the mesh. Lines break between CJK characters, at
// spaces between Latin words (a word longer than the line is cut) and at '\n'; closing
// punctuation never starts a line, and a wrapped paragraph never ends on one lone ideograph.
//
// A generator keeps its last layout: populating it again with the same text and settings
// costs a comparison (a colour change alone only recolours).

#include "engine/Math.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/text/RichText.h"
#include "engine/text/TextAnchor.h"
#include "engine/ui/VertexHelper.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct GlyphInfo;

enum class FontStyle { Normal = 0, Bold = 1 };

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

struct TextGenerationSettings {
    FontPtr font; // none: the default font
    int fontSize = 28;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    bool richText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    Vector2 generationExtents{0, 0}; // the rectangle's size
    Vector2 pivot{0.5f, 0.5f};       // output is relative to this point of the rectangle
    Color color = Color::White();    // of characters outside <color>

    // Everything but the colour: what decides where glyphs go.
    bool SameLayout(const TextGenerationSettings& o) const {
        return font == o.font && fontSize == o.fontSize && fontStyle == o.fontStyle &&
               lineSpacing == o.lineSpacing && textAnchor == o.textAnchor && richText == o.richText &&
               horizontalOverflow == o.horizontalOverflow && verticalOverflow == o.verticalOverflow &&
               generationExtents == o.generationExtents && pivot == o.pivot;
    }
};

// One character's quad in the label's local space (y up). `uvMin` is the texture coordinate of
// the top-left corner (v grows downward), `uvMax` of the bottom-right. Empty quads have zero
// size and zero texture coordinates.
struct GlyphQuad {
    Vector2 min, max;
    Vector2 uvMin, uvMax;
    Color32 color;
    bool empty() const { return min == max; }
};

struct TextLineInfo {
    int startCharIdx = 0; // first code point of the line
    int endCharIdx = 0;   // one past its last
    float topY = 0;       // local y of the line's top
    float height = 0;     // ascent + descent of its tallest characters
    float width = 0;      // up to its last visible character (trailing spaces hang)
};

class TextGenerator {
public:
    // A generator that only measures (preferred sizes, characters that fit) places no glyphs on
    // an atlas page and holds none: its quads have no texture coordinates.
    enum Use { kDraw, kMeasure };
    explicit TextGenerator(Use use = kDraw) : measureOnly_(use == kMeasure) {}

    // Lays `text` (UTF-8) out under `settings`, unless it is what was laid out last.
    void Populate(std::string_view text, const TextGenerationSettings& settings);

    // The width of the text unwrapped, and its height wrapped to the settings' width; neither
    // truncated.
    float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
    float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);

    // One per code point of the last text.
    const std::vector<GlyphQuad>& quads() const { return quads_; }
    const std::vector<TextLineInfo>& lines() const { return lines_; }
    int characterCount() const { return static_cast<int>(quads_.size()); }
    // Code points on the lines that fit the rectangle's height (all of them without truncation).
    int characterCountVisible() const { return visibleChars_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    int visibleLineCount() const { return visibleLines_; }
    // The laid-out text's size: widest line, all lines' height.
    float textWidth() const { return textWidth_; }
    float textHeight() const { return textHeight_; }

    // The atlas page the quads sample; none when nothing is inked. Held, the page is never
    // recycled.
    const TexturePtr& texture() const { return texture_; }

    // Forget the last layout (the next Populate lays out again).
    void Invalidate() { valid_ = false; }
    // Lets go of the page (a hidden label, which may stay hidden for long: a pooled tile, a
    // cached window); the next Populate lays out again and gathers its glyphs anew.
    void ReleasePage() {
        texture_.reset();
        valid_ = false;
    }
    // How many times a layout actually ran.
    int layoutCount() const { return layoutCount_; }

private:
    struct Item {
        float advance = 0;
        const GlyphInfo* glyph = nullptr;
        int size = 0;
        bool bold = false;
        uint8_t flags = 0;
        int quadBottom = 0; // a quad tag's square: its bottom relative to the baseline
    };
    struct Line : TextLineInfo {
        float ascent = 0;
    };

    void Layout();
    void BreakLines(bool wrap, float maxWidth);
    void AvoidLoneLastCharacters(float maxWidth);
    // Up to the last visible character of items [start, end).
    float LineWidth(int start, int end) const;
    void Recolor();

    std::string text_;
    TextGenerationSettings settings_;
    bool valid_ = false;
    bool measureOnly_ = false;
    int layoutCount_ = 0;

    std::u32string cps_;
    std::vector<RichChar> rich_;
    std::vector<Item> items_;
    std::vector<Line> breakLines_;
    std::vector<TextLineInfo> lines_;
    std::vector<GlyphQuad> quads_;
    std::vector<const GlyphInfo*> inked_;
    int visibleChars_ = 0;
    int visibleLines_ = 0;
    float textWidth_ = 0, textHeight_ = 0;
    TexturePtr texture_;
};

} // namespace engine
