/*
 * Turns emoji markup in a label into quad tags and then reworks the label's mesh to draw the
 * sprites, gradient, bold and outlines. OnEnable registers OnVerticesDirty, which rewrites the
 * text itself, so by the time a mesh is built the emoji are ordinary quad tags. OnPopulateMesh
 * lets the engine build the glyphs, flattens them into a stream of six vertices per quad, and
 * passes that through ApplyEmoji and then ApplyEffects. The emoji step has to come first, because
 * it finds quads by character index and the effects add copies that break this match.
 */
#include "game/ui/text/TextEx.h"

#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace game {

using engine::UIVertex;

namespace {

// The digits at `pos` as an id that fits 32 bits; `end` is set past the digits either way.
std::optional<int64_t> ReadId(std::string_view s, size_t pos, size_t& end) {
    // The end is reported even when the id is refused, so callers can tell "no digits" (end equals
    // pos) from "digits, but too large".
    end = pos;
    while (end < s.size() && s[end] >= '0' && s[end] <= '9')
        ++end;
    if (end == pos) return std::nullopt;
    std::string_view digits = s.substr(pos, end - pos);
    // Leading zeros do not count towards the length limit; the last digit is kept, so "000" reads
    // as 0.
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    // Ten digits are enough for 2147483647 and fit easily in 64 bits, so the parse below cannot
    // overflow and the range test after it is exact.
    if (digits.size() > 10) return std::nullopt;
    int64_t v = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (v > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return v;
}

bool StartsWithAt(std::string_view s, size_t pos, std::string_view prefix) {
    return s.substr(pos, prefix.size()) == prefix;
}

constexpr std::string_view kQuadFormat = "<quad size={0} id={1}>";

// [e:N] with N one of the sprites becomes a quad tag; anything else stays as written.
std::string RewriteMarkup(std::string_view text, size_t count, int size) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (StartsWithAt(text, i, "[e:")) {
            size_t end;
            auto id = ReadId(text, i + 3, end);
            if (end > i + 3 && end < text.size() && text[end] == ']') {
                // Ids run from 0 to count - 1. With 5 sprites and size 24, "[e:3]" becomes "<quad
                // size=24 id=3>", while "[e:5]" is copied unchanged.
                if (id && static_cast<uint64_t>(*id) < count) {
                    out += TextEx::Format_Try(kQuadFormat, {std::to_string(size), std::to_string(*id)});
                } else {
                    out.append(text.substr(i, end + 1 - i));
                }
                i = end + 1;
                continue;
            }
        }
        // Copying byte by byte keeps multi-byte UTF-8 characters whole, since the markup is pure
        // ASCII and cannot match inside one.
        out += text[i++];
    }
    return out;
}

// Every quad tag gets the current size and keeps its own id.
std::string ResizeQuads(std::string_view text, int size) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (StartsWithAt(text, i, "<quad size=")) {
            size_t sizeEnd;
            // Only the end position matters here and for the id below: the old size is discarded,
            // and the id is copied as text, so one too large for 32 bits survives unchanged.
            ReadId(text, i + 11, sizeEnd);
            if (sizeEnd > i + 11 && StartsWithAt(text, sizeEnd, " id=")) {
                size_t idEnd;
                ReadId(text, sizeEnd + 4, idEnd);
                if (idEnd > sizeEnd + 4 && idEnd < text.size() && text[idEnd] == '>') {
                    std::string_view id = text.substr(sizeEnd + 4, idEnd - sizeEnd - 4);
                    out += TextEx::Format_Try(kQuadFormat, {std::to_string(size), std::string(id)});
                    i = idEnd + 1;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}

// The sprite's four points in the order the stream mapping reads them: top-left, top-right,
// bottom-left, bottom-right.
void SpritePoints(const engine::Sprite& sprite, engine::Vector2 out[4]) {
    engine::Vector2 c[4]; // bottom-left, top-left, top-right, bottom-right
    sprite.Corners(c);
    out[0] = c[1];
    out[1] = c[2];
    out[2] = c[0];
    out[3] = c[3];
}

// Stream vertex k of a quad (top-left, top-right, bottom-right, bottom-right, bottom-left, top-left)
// takes the sprite's point number kEmojiPoint[k].
constexpr int kEmojiPoint[6] = {0, 1, 3, 3, 2, 0};

// Writes `from`, moved by (x, y), into `to` beginning at `start`. `to` must be a different vector
// that already has room for the copy. A null colour keeps each vertex's own; otherwise the whole
// colour is replaced, alpha included.
void CopyShifted(const std::vector<UIVertex>& from, std::vector<UIVertex>& to, size_t start, float x, float y,
                 const engine::Color32* color) {
    for (size_t j = from.size(); j-- > 0;) {
        UIVertex v = from[j];
        v.position.x += x;
        v.position.y += y;
        if (color) v.color = *color;
        to[start + j] = v;
    }
}

} // namespace

void TextEx::Fields(engine::FieldVisitor& v) {
    Text::Fields(v);
    v.Field("m_UseColor2", m_UseColor2);
    v.Field("m_Color2", m_Color2);
    v.Field("isBold", isBold);
    v.Field("outline1", outline1);
    v.Field("outlineColor1", outlineColor1);
    v.Field("outline2", outline2);
    v.Field("outlineColor2", outlineColor2);
    v.Field("emoji", emoji);
    v.Field("emojis", emojis);
    v.Field("emojiScale", emojiScale);
}

void TextEx::OnEnable() {
    // Runs once per label: a second enable would otherwise register the callback again and clone
    // the clone. `emoji` and `emojis` must therefore be set before the first enable for the
    // material to receive the atlas.
    if (!inited) {
        inited = true;
        RegisterDirtyVerticesCallback([this] { OnVerticesDirty(); });
        if (emoji) {
            // Our own copy, carrying the emoji atlas beside the font.
            material = material ? material->Clone() : std::make_shared<engine::Material>();
            if (emojis) {
                const auto& list = emojis->emojis();
                // One texture serves for all sprites, so the first entry that is not empty
                // supplies it.
                for (const auto& s : list)
                    if (s) {
                        material->emojiTexture = s->texture;
                        break;
                    }
            }
        }
    }
    Text::OnEnable();
}

std::string TextEx::Format_Try(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '{') {
            if (i + 1 < format.size() && format[i + 1] == '{') {
                out += '{';
                ++i;
                continue;
            }
            size_t close = format.find('}', i);
            if (close == std::string_view::npos) return std::string(format);
            std::string_view index = format.substr(i + 1, close - i - 1);
            size_t n = 0;
            // The whole text between the braces must be a plain number below args.size(); "{}",
            // "{-1}" and "{0:x}" all fail and give back the format unchanged.
            auto [p, ec] = std::from_chars(index.data(), index.data() + index.size(), n);
            if (ec != std::errc() || p != index.data() + index.size() || index.empty() || n >= args.size())
                return std::string(format);
            out += args[n];
            i = close;
        } else if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            // A closing brace that is neither doubled nor the end of a placeholder is a format
            // failure.
            return std::string(format);
        } else {
            out += c;
        }
    }
    return out;
}

int TextEx::EmojiSize() const {
    // Rounded down to whole pixels: scale 1.25 at font size 30 gives 37.
    return static_cast<int>(std::floor(emojiScale * static_cast<float>(fontSize)));
}

size_t TextEx::SpriteCount() {
    return emojis ? emojis->emojis().size() : 0;
}

std::string TextEx::RewriteEmoji(std::string_view text, size_t spriteCount, int quadSize) {
    // Markup goes first; the second pass then brings tags left from an earlier font size or scale
    // to the current one. Tags just written already have that size, so running the result through
    // again changes nothing.
    return ResizeQuads(RewriteMarkup(text, spriteCount, quadSize), quadSize);
}

void TextEx::OnVerticesDirty() {
    if (!emoji || !supportRichText) return;
    // Without an Emojis component the count is 0: "[e:N]" stays as written, but quad tags already
    // in the text are still resized.
    std::string result = RewriteEmoji(text(), SpriteCount(), EmojiSize());
    // Setting it notifies again; that pass finds nothing to change.
    if (result != text()) SetText(std::move(result));
}

void TextEx::OnPopulateMesh(engine::VertexHelper& vh) {
    if (!activeFont()) return;
    Text::OnPopulateMesh(vh);
    bool emojiPass = supportRichText && emoji;
    bool effects = isBold || m_UseColor2 || outline1 > 0;
    // A plain label keeps the engine's mesh as built and skips the cost of the stream.
    if (!emojiPass && !effects) return;
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    if (emojiPass) ApplyEmoji(stream);
    if (effects) ApplyEffects(stream);
    // The stream replaces the mesh, so the original quads are removed before it is added.
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
}

void TextEx::ApplyEmoji(std::vector<UIVertex>& stream) {
    std::vector<engine::RichChar> rich;
    engine::ParseRichText(engine::DecodeUtf8(text()), true, rich);
    for (size_t i = 0; i < rich.size(); ++i) {
        if (rich[i].kind != engine::RichCharKind::QuadHead) continue;
        // Character i owns vertices 6i to 6i + 5, so a tag starting at character 2 uses 12 to 17.
        // The mesh may hold fewer quads than the text has characters; every later tag would lie
        // beyond the end too, hence the break.
        if (6 * i + 6 > stream.size()) break;
        int64_t id = rich[i].quadId;
        engine::SpritePtr sprite =
            emojis && id >= 0 && id <= std::numeric_limits<int32_t>::max() ? emojis->At(id) : nullptr;
        engine::Vector2 points[4];
        if (sprite) SpritePoints(*sprite, points);
        for (size_t k = 0; k < 6; ++k) {
            UIVertex& v = stream[6 * i + k];
            if (sprite) {
                v.uv0 = {0, 0};
                v.uv1 = points[kEmojiPoint[k]];
                // The picture in its own colours; only the label's alpha carries over.
                v.color = {255, 255, 255, v.color.a};
            } else {
                v.color.a = 0; // no emoji of that number: the square stays empty
            }
        }
    }
}

// The gradient is applied first so that the bold copies inherit it; the rings take only the
// positions and texture coordinates and use their own colour.
void TextEx::ApplyEffects(std::vector<UIVertex>& stream) const {
    if (m_UseColor2) {
        engine::Color32 lower = engine::Color32::From(m_Color2);
        // Within each group of six, vertices 2, 3 and 4 are the bottom corners (bottom-right
        // twice, then bottom-left). The upper ones keep the label's colour.
        for (size_t i = 0; i < stream.size(); ++i)
            if (size_t k = i % 6; k >= 2 && k <= 4) stream[i].color = lower;
    }
    bool outline = outline1 > 0;
    if (!isBold && !outline) return;
    const std::vector<UIVertex> a = stream; // before any copies are added
    const size_t n = a.size();
    if (isBold) {
        static constexpr float bx[4] = {bold, bold, -bold, -bold};
        static constexpr float by[4] = {bold, -bold, bold, -bold};
        // The four diagonal copies replace the original glyphs, the first one overwriting them in
        // place, so n vertices become 4n.
        stream.resize(4 * n);
        for (size_t k = 0; k < 4; ++k)
            CopyShifted(a, stream, k * n, bx[k], by[k], nullptr);
    }
    if (!outline) return;
    auto ring = [&](float width, engine::Color color) {
        // Bold glyphs reach 0.5 further out, so the ring is widened to match: a width of 1.5 gives
        // d = 2, and its diagonal copies move 1.42 along each axis.
        float d = width + (isBold ? bold : 0);
        engine::Color32 c = engine::Color32::From(color);
        // Beneath everything drawn so far.
        stream.insert(stream.begin(), 8 * n, UIVertex{});
        // The copies fill the block just inserted at the front. They come from `a`, so a ring
        // follows the glyphs and not the bold copies or the other ring.
        for (size_t k = 0; k < 8; ++k)
            CopyShifted(a, stream, k * n, d * ox[k], d * oy[k], &c);
    };
    // The inner ring goes in first; the outer one is then inserted before it and so is drawn
    // underneath. A bold label with both rings ends up with 4n + 8n + 8n = 20n vertices.
    ring(outline1, outlineColor1);
    if (outline2 > 0) ring(outline2, outlineColor2);
}

} // namespace game
