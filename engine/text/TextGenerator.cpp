#include "engine/text/TextGenerator.h"

#include "engine/text/FontLibrary.h"
#include "engine/text/LineBreak.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

enum Flag : uint8_t {
    kGlue = 1,       // no room of its own: markup, controls, joiners
    kSpace = 2,      // room, and a break after it; hangs at a line's end
    kNewline = 4,    // ends its line
    kContent = 8,    // a glyph or a reserved square
    kBreakable = 16, // CJK or a square: a break may come before and after it
    kNoStart = 32,
    kNoEnd = 64,
};

constexpr float kFitSlack = 0.01f; // rounding in widths never wraps a line that fits
constexpr float kHeightSlack = 0.5f;

} // namespace

void TextGenerator::Populate(std::string_view text, const TextGenerationSettings& settings) {
    if (valid_ && text == text_ && settings.SameLayout(settings_)) {
        if (!(settings.color == settings_.color)) {
            settings_.color = settings.color;
            Recolor();
        }
        return;
    }
    text_.assign(text);
    settings_ = settings;
    valid_ = true;
    ++layoutCount_;
    Layout();
}

float TextGenerator::GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings) {
    TextGenerationSettings s = settings;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.generationExtents = {0, 0};
    Populate(text, s);
    return textWidth_;
}

float TextGenerator::GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings) {
    TextGenerationSettings s = settings;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.generationExtents.y = 0;
    Populate(text, s);
    return textHeight_;
}

void TextGenerator::Layout() {
    FontLibrary& lib = FontLibrary::Get();
    DecodeUtf8(text_, cps_);
    ParseRichText(cps_, settings_.richText, rich_);
    const int n = static_cast<int>(cps_.size());
    const int face = lib.FaceOf(settings_.font.get());
    const int baseSize = std::clamp(settings_.fontSize, 1, FontLibrary::kMaxPixelSize);
    const bool baseBold = settings_.fontStyle == FontStyle::Bold;

    // What each character is and how far it moves the pen.
    items_.assign(static_cast<size_t>(n), Item{});
    for (int i = 0; i < n; ++i) {
        Item& it = items_[static_cast<size_t>(i)];
        const RichChar& rc = rich_[static_cast<size_t>(i)];
        it.size = rc.size > 0 ? std::min(rc.size, FontLibrary::kMaxPixelSize) : baseSize;
        it.bold = baseBold || rc.bold;
        if (rc.kind == RichCharKind::Markup || rc.kind == RichCharKind::QuadTail) {
            it.flags = kGlue;
            continue;
        }
        if (rc.kind == RichCharKind::QuadHead) {
            it.flags = kContent | kBreakable;
            it.advance = static_cast<float>(rc.quadSize);
            const FontMetrics& m = lib.Metrics(face, it.size, it.bold);
            // Centred on the font's box, as an ideograph of that size would be.
            float centre = (m.ascent - m.descent) / 2.f;
            it.quadBottom = static_cast<int>(std::lround(centre - rc.quadSize / 2.f));
            continue;
        }
        char32_t cp = cps_[static_cast<size_t>(i)];
        if (cp == U'\n') {
            it.flags = kNewline;
        } else if (cp == U'\t') {
            it.flags = kSpace;
            it.advance = 4.f * lib.Glyph(face, it.size, it.bold, U' ').advance;
        } else if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) {
            it.flags = kGlue;
        } else {
            it.glyph = &lib.Glyph(face, it.size, it.bold, cp);
            it.advance = static_cast<float>(it.glyph->advance);
            if (IsBreakingSpace(cp)) {
                it.flags = kSpace;
            } else if (it.advance == 0 && !it.glyph->hasInk()) {
                it.flags = kGlue;
            } else {
                it.flags = kContent;
                if (IsBreakableEverywhere(cp)) it.flags |= kBreakable;
                if (CannotStartLine(cp)) it.flags |= kNoStart;
                if (CannotEndLine(cp)) it.flags |= kNoEnd;
            }
        }
    }

    const Vector2 ext = settings_.generationExtents;
    BreakLines(settings_.horizontalOverflow == HorizontalWrapMode::Wrap, ext.x);

    // Line heights from the characters on each line (their sizes may differ).
    float top = 0;
    textWidth_ = 0;
    for (size_t li = 0; li < breakLines_.size(); ++li) {
        Line& line = breakLines_[li];
        int ascent = 0, descent = 0;
        bool any = false;
        for (int k = line.startCharIdx; k < line.endCharIdx; ++k) {
            const Item& it = items_[static_cast<size_t>(k)];
            const RichChar& rc = rich_[static_cast<size_t>(k)];
            if (rc.kind == RichCharKind::QuadHead) {
                ascent = std::max(ascent, it.quadBottom + rc.quadSize);
                descent = std::max(descent, -it.quadBottom);
                any = true;
            } else if (rc.kind == RichCharKind::Text && !(it.flags & kGlue)) {
                const FontMetrics& m = lib.Metrics(face, it.size, it.bold);
                ascent = std::max(ascent, m.ascent);
                descent = std::max(descent, m.descent);
                any = true;
            }
        }
        if (!any) {
            int k = std::min(line.startCharIdx, n - 1);
            const FontMetrics& m = k >= 0 ? lib.Metrics(face, items_[static_cast<size_t>(k)].size,
                                                        items_[static_cast<size_t>(k)].bold)
                                          : lib.Metrics(face, baseSize, baseBold);
            ascent = m.ascent;
            descent = m.descent;
        }
        line.ascent = static_cast<float>(ascent);
        line.height = static_cast<float>(ascent + descent);
        line.topY = top; // from the text's top, downward, until placed below
        top += line.height * settings_.lineSpacing;
        textWidth_ = std::max(textWidth_, line.width);
    }
    textHeight_ = breakLines_.empty() ? 0 : breakLines_.back().topY + breakLines_.back().height;

    // Truncation keeps the lines that fit the rectangle's height.
    const int lineTotal = static_cast<int>(breakLines_.size());
    visibleLines_ = lineTotal;
    if (settings_.verticalOverflow == VerticalWrapMode::Truncate) {
        visibleLines_ = 0;
        while (visibleLines_ < lineTotal && breakLines_[static_cast<size_t>(visibleLines_)].topY +
                                                    breakLines_[static_cast<size_t>(visibleLines_)].height <=
                                                ext.y + kHeightSlack)
            ++visibleLines_;
    }
    visibleChars_ =
        visibleLines_ < lineTotal ? breakLines_[static_cast<size_t>(visibleLines_)].startCharIdx : n;
    const float visibleHeight = visibleLines_ > 0
                                    ? breakLines_[static_cast<size_t>(visibleLines_ - 1)].topY +
                                          breakLines_[static_cast<size_t>(visibleLines_ - 1)].height
                                    : 0.f;

    // Place the lines in the rectangle (local space, y up, relative to the pivot).
    const int anchor = static_cast<int>(settings_.textAnchor);
    const int column = anchor % 3, row = anchor / 3;
    const float left = -settings_.pivot.x * ext.x;
    const float rectTop = (1 - settings_.pivot.y) * ext.y;
    const float blockTop = row == 0   ? rectTop
                           : row == 1 ? rectTop - (ext.y - visibleHeight) / 2
                                      : rectTop - ext.y + visibleHeight;

    quads_.assign(static_cast<size_t>(n), GlyphQuad{});
    inked_.clear();
    lines_.clear();
    for (int li = 0; li < lineTotal; ++li) {
        Line& line = breakLines_[static_cast<size_t>(li)];
        const bool visible = li < visibleLines_;
        float pen = std::round(left + column * (ext.x - line.width) / 2);
        const float baseline = std::round(blockTop - line.topY - line.ascent);
        line.topY = baseline + line.ascent;
        lines_.push_back(line);
        for (int k = line.startCharIdx; k < line.endCharIdx; ++k) {
            const Item& it = items_[static_cast<size_t>(k)];
            const RichChar& rc = rich_[static_cast<size_t>(k)];
            GlyphQuad& q = quads_[static_cast<size_t>(k)];
            q.min = q.max = {pen, baseline};
            if (visible && rc.kind == RichCharKind::QuadHead) {
                q.min = {pen, baseline + it.quadBottom};
                q.max = {pen + rc.quadSize, baseline + it.quadBottom + rc.quadSize};
            } else if (visible && (it.flags & kContent) && it.glyph && it.glyph->hasInk()) {
                const GlyphInfo& g = *it.glyph;
                q.min = {pen + g.left, baseline + g.top - g.height};
                q.max = {pen + g.left + g.width, baseline + g.top};
                inked_.push_back(it.glyph);
            }
            if (!(it.flags & (kGlue | kNewline))) pen += it.advance;
        }
    }

    // Texture coordinates on the one page that holds every inked glyph of the label.
    int page = measureOnly_ ? -1 : lib.GatherOnOnePage(inked_);
    texture_ = page >= 0 ? lib.atlas().page(page) : nullptr;
    if (page >= 0) {
        const float ps = static_cast<float>(lib.atlas().pageSize());
        for (int k = 0; k < n; ++k) {
            const Item& it = items_[static_cast<size_t>(k)];
            GlyphQuad& q = quads_[static_cast<size_t>(k)];
            if (q.empty() || !it.glyph || rich_[static_cast<size_t>(k)].kind != RichCharKind::Text) continue;
            const GlyphPlacement* p = it.glyph->PlacementOn(page);
            if (!p) {
                q.max = q.min; // did not fit the page: drawn as nothing rather than as the wrong glyph
                continue;
            }
            q.uvMin = {p->x / ps, p->y / ps};
            q.uvMax = {(p->x + it.glyph->width) / ps, (p->y + it.glyph->height) / ps};
        }
    }
    Recolor();
}

void TextGenerator::BreakLines(bool wrap, float maxWidth) {
    breakLines_.clear();
    const int n = static_cast<int>(items_.size());
    auto flagsOf = [&](int k) { return items_[static_cast<size_t>(k)].flags; };

    int lineStart = 0;
    float pen = 0;          // the pen on this line, spaces included
    float contentRight = 0; // the pen after the line's last visible character
    bool hasContent = false;
    int prevContent = -1;    // the line's last visible character
    bool spaceSince = false; // a space came after it
    int breakAt = -1;        // the latest place the line may end (first character of the next)
    float breakWidth = 0;    // the line's width if it ends there

    auto endLine = [&](int end, float width) {
        Line l;
        l.startCharIdx = lineStart;
        l.endCharIdx = end;
        l.width = width;
        breakLines_.push_back(l);
        lineStart = end;
        pen = contentRight = 0;
        hasContent = spaceSince = false;
        prevContent = breakAt = -1;
    };
    // Characters moved down to a new line are measured again on it.
    auto remeasure = [&](int from, int to) {
        for (int k = from; k < to; ++k) {
            uint8_t f = flagsOf(k);
            if (f & kGlue) continue;
            pen += items_[static_cast<size_t>(k)].advance;
            if (f & kSpace) {
                spaceSince = true;
            } else {
                contentRight = pen;
                hasContent = true;
                prevContent = k;
                spaceSince = false;
            }
        }
    };

    for (int i = 0; i < n; ++i) {
        const uint8_t f = flagsOf(i);
        const Item& it = items_[static_cast<size_t>(i)];
        if (f & kNewline) {
            endLine(i + 1, contentRight);
            continue;
        }
        if (f & kGlue) continue;
        if (f & kSpace) {
            pen += it.advance;
            spaceSince = true;
            continue;
        }
        // Markup right before a character moves down with it.
        int split = i;
        while (split > lineStart && (flagsOf(split - 1) & kGlue))
            --split;
        if (prevContent >= 0) {
            uint8_t pf = flagsOf(prevContent);
            bool canBreak = spaceSince || (((pf | f) & kBreakable) && !(f & kNoStart) && !(pf & kNoEnd));
            if (canBreak) {
                breakAt = split;
                breakWidth = contentRight;
            }
        }
        if (wrap && hasContent && pen + it.advance > maxWidth + kFitSlack) {
            if (breakAt > lineStart) {
                int from = breakAt;
                endLine(breakAt, breakWidth);
                remeasure(from, i);
                // Still too long: the moved characters form a word with no break of its own.
                if (hasContent && pen + it.advance > maxWidth + kFitSlack) endLine(split, contentRight);
            } else {
                endLine(split, contentRight); // one long word: cut it here
            }
        }
        pen += it.advance;
        contentRight = pen;
        hasContent = true;
        prevContent = i;
        spaceSince = false;
    }
    if (n > 0) endLine(n, contentRight);
    if (wrap) AvoidLoneLastCharacters(maxWidth);
}

float TextGenerator::LineWidth(int start, int end) const {
    float pen = 0, right = 0;
    for (int k = start; k < end; ++k) {
        const Item& it = items_[static_cast<size_t>(k)];
        if (it.flags & (kGlue | kNewline)) continue;
        pen += it.advance;
        if (!(it.flags & kSpace)) right = pen;
    }
    return right;
}

// A wrapped paragraph that would end on one ideograph and its closing marks ("...落" / "笔。")
// takes the character before it down too, when the break rules and the width allow.
void TextGenerator::AvoidLoneLastCharacters(float maxWidth) {
    auto flagsOf = [&](int k) { return items_[static_cast<size_t>(k)].flags; };
    for (size_t li = 1; li < breakLines_.size(); ++li) {
        Line& line = breakLines_[li];
        Line& above = breakLines_[li - 1];
        if (line.endCharIdx <= line.startCharIdx) continue;
        const bool lastOfParagraph =
            li + 1 == breakLines_.size() || (flagsOf(line.endCharIdx - 1) & kNewline);
        if (!lastOfParagraph || above.endCharIdx <= above.startCharIdx ||
            (flagsOf(above.endCharIdx - 1) & kNewline))
            continue;
        int lone = -1;
        bool more = false;
        for (int k = line.startCharIdx; k < line.endCharIdx && !more; ++k) {
            const uint8_t f = flagsOf(k);
            if (f & (kGlue | kNewline)) continue;
            if (lone >= 0 && (f & kNoStart)) continue; // its closing marks
            if (lone < 0 && (f & kBreakable) && !(f & kNoStart) && !(f & kNoEnd))
                lone = k;
            else
                more = true;
        }
        if (lone < 0 || more) continue;
        // The last character above moves down, unless a space ends that line or it is bound
        // to the one before it; the line above keeps two characters at least.
        int moved = above.endCharIdx - 1;
        while (moved >= above.startCharIdx && (flagsOf(moved) & kGlue))
            --moved;
        if (moved < above.startCharIdx || !(flagsOf(moved) & kContent)) continue;
        int before = moved - 1, kept = 0;
        bool spaceBetween = false;
        for (int k = moved - 1; k >= above.startCharIdx; --k) {
            const uint8_t f = flagsOf(k);
            if (f & kGlue) continue;
            if (f & kSpace) {
                if (kept == 0) spaceBetween = true;
                continue;
            }
            if (kept == 0) before = k;
            ++kept;
        }
        if (kept < 2) continue;
        const uint8_t fm = flagsOf(moved), fb = flagsOf(before);
        const bool canBreak = spaceBetween || (((fb | fm) & kBreakable) && !(fm & kNoStart) && !(fb & kNoEnd));
        if (!canBreak) continue;
        int split = moved; // markup right before it moves down with it
        while (split > above.startCharIdx && (flagsOf(split - 1) & kGlue))
            --split;
        if (LineWidth(split, line.endCharIdx) > maxWidth + kFitSlack) continue;
        above.endCharIdx = line.startCharIdx = split;
        above.width = LineWidth(above.startCharIdx, above.endCharIdx);
        line.width = LineWidth(line.startCharIdx, line.endCharIdx);
    }
}

void TextGenerator::Recolor() {
    const Color32 base = Color32::From(settings_.color);
    for (size_t k = 0; k < quads_.size(); ++k) {
        const RichChar& rc = rich_[k];
        Color32 c = base;
        if (rc.hasColor) {
            // The tag sets the hue; the label's own alpha still fades it.
            c = rc.color;
            c.a = static_cast<uint8_t>((rc.color.a * base.a + 127) / 255);
        }
        quads_[k].color = c;
    }
}

} // namespace engine
