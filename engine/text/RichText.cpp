/*
 * Turns decoded text into one style record per code point, in a single pass from left to right. At
 * each '<' the scanner collects a short ASCII run up to '>' and has it parsed into a tag; a
 * recognised tag changes the open bold, colour or size state, or reserves a square, and its
 * characters are marked as markup. Other characters take a snapshot of that state. A tag that
 * fails to parse changes nothing and its characters stay as text.
 */
#include "engine/text/RichText.h"

#include <array>
#include <charconv>
#include <string>

namespace engine {

namespace {

constexpr size_t kMaxTagLength = 128; // longer runs between '<' and '>' are not looked at as tags

struct NamedColor {
    std::string_view name;
    uint32_t rgb;
};
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"aqua", 0x00FFFF},   {"black", 0x000000},     {"blue", 0x0000FF},    {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},   {"darkblue", 0x0000A0},  {"fuchsia", 0xFF00FF}, {"green", 0x008000},
    {"grey", 0x808080},   {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},    {"magenta", 0xFF00FF},
    {"maroon", 0x800000}, {"navy", 0x000080},      {"olive", 0x808000},   {"orange", 0xFFA500},
    {"purple", 0x800080}, {"red", 0xFF0000},       {"silver", 0xC0C0C0},  {"teal", 0x008080},
    {"white", 0xFFFFFF},  {"yellow", 0xFFFF00},
}};

// The value of a hex digit, or -1, which callers must check before combining digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Folds ASCII letters only and on both sides, so the result does not depend on the locale.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Strips one pair of matching quotes. The size check keeps a lone quote from counting as both
// ends; mismatched quotes stay and make the value fail later.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
        return v.substr(1, v.size() - 2);
    return v;
}

// A whole string of decimal digits, capped so that it fits.
std::optional<int64_t> ParseDigits(std::string_view v, int64_t cap) {
    // Eighteen digits always fit in an int64_t, so the conversion below cannot overflow and its
    // result needs no check. Leading zeros count towards the limit. With a cap of 4096, "5000"
    // gives 4096, but nineteen digits give nothing.
    if (v.empty() || v.size() > 18) return std::nullopt;
    for (char c : v)
        if (c < '0' || c > '9') return std::nullopt;
    int64_t n = 0;
    std::from_chars(v.data(), v.data() + v.size(), n);
    return n > cap ? cap : n;
}

enum class TagKind { None, Bold, BoldEnd, Color, ColorEnd, Size, SizeEnd, Quad };

struct Tag {
    TagKind kind = TagKind::None;
    Color32 color;
    int size = 0;
    int64_t quadId = -1;
};

// Splits "key=value" (value possibly quoted); false without '='.
bool KeyValue(std::string_view s, std::string_view& key, std::string_view& value) {
    auto eq = s.find('=');
    if (eq == std::string_view::npos || eq == 0) return false;
    key = s.substr(0, eq);
    value = Unquote(s.substr(eq + 1));
    return true;
}

// Reads attributes in either order, separated by spaces: "size=20 id=3/" gives size 20 and id 3.
// The size is required, the id optional. An unknown or repeated attribute, or a bad value, rejects
// the whole tag. Unlike the size tag, a quad may have size 0.
Tag ParseQuad(std::string_view attrs) {
    Tag t;
    if (!attrs.empty() && attrs.back() == '/') attrs.remove_suffix(1);
    bool haveSize = false, haveId = false;
    while (!attrs.empty()) {
        while (!attrs.empty() && attrs.front() == ' ')
            attrs.remove_prefix(1);
        if (attrs.empty()) break;
        auto end = attrs.find(' ');
        std::string_view item = attrs.substr(0, end);
        // The rest keeps its leading space, which the next round skips.
        attrs = end == std::string_view::npos ? std::string_view{} : attrs.substr(end);
        std::string_view key, value;
        if (!KeyValue(item, key, value)) return {};
        if (EqualsNoCase(key, "size") && !haveSize) {
            auto n = ParseDigits(value, 4096);
            if (!n) return {};
            t.size = static_cast<int>(*n);
            haveSize = true;
        } else if (EqualsNoCase(key, "id") && !haveId) {
            // Keep the digits' value only while it is exact; a larger id names no emoji.
            bool digits = !value.empty() && value.find_first_not_of("0123456789") == std::string_view::npos;
            if (!digits) return {};
            auto n = ParseDigits(value, INT64_MAX);
            // An id of more than 18 digits becomes -1, yet the tag stays valid and still reserves
            // its square.
            t.quadId = n ? *n : -1;
            haveId = true;
        } else {
            return {};
        }
    }
    if (!haveSize) return {};
    t.kind = TagKind::Quad;
    return t;
}

// The tag between '<' and '>' (exclusive), or None when it is not one we know.
Tag ParseTag(std::string_view s) {
    auto only = [](TagKind kind) {
        Tag t;
        t.kind = kind;
        return t;
    };
    Tag t;
    if (EqualsNoCase(s, "b")) return only(TagKind::Bold);
    if (EqualsNoCase(s, "/b")) return only(TagKind::BoldEnd);
    if (EqualsNoCase(s, "/color")) return only(TagKind::ColorEnd);
    if (EqualsNoCase(s, "/size")) return only(TagKind::SizeEnd);
    // The space is part of the match, so "quad" without attributes is not a tag.
    if (s.size() > 5 && EqualsNoCase(s.substr(0, 5), "quad ")) return ParseQuad(s.substr(5));
    std::string_view key, value;
    if (!KeyValue(s, key, value)) return t;
    if (EqualsNoCase(key, "color")) {
        if (auto c = ParseRichColor(value)) {
            t.kind = TagKind::Color;
            t.color = *c;
        }
    } else if (EqualsNoCase(key, "size")) {
        // Zero is refused because a size of 0 in RichChar means the label's own size.
        if (auto n = ParseDigits(value, 4096); n && *n > 0) {
            t.kind = TagKind::Size;
            t.size = static_cast<int>(*n);
        }
    }
    return t;
}

} // namespace

std::optional<Color32> ParseRichColor(std::string_view v) {
    if (!v.empty() && v.front() == '#') {
        v.remove_prefix(1);
        // Both lengths are even, so v[i + 1] below stays in range.
        if (v.size() != 6 && v.size() != 8) return std::nullopt;
        // Alpha starts opaque and is overwritten only by the eight-digit form: "#FF8000" gives
        // 255, 128, 0, 255.
        uint8_t ch[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < v.size(); i += 2) {
            int hi = HexDigit(v[i]), lo = HexDigit(v[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            ch[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
        }
        return Color32{ch[0], ch[1], ch[2], ch[3]};
    }
    for (const auto& nc : kNamedColors)
        if (EqualsNoCase(v, nc.name))
            return Color32{static_cast<uint8_t>(nc.rgb >> 16), static_cast<uint8_t>(nc.rgb >> 8),
                           static_cast<uint8_t>(nc.rgb), 255};
    return std::nullopt;
}

void ParseRichText(std::u32string_view text, bool richText, std::vector<RichChar>& out) {
    out.assign(text.size(), RichChar{});
    if (!richText) return;

    // Bold needs only a depth, while colours and sizes need stacks to bring back the outer value.
    // The three are independent, so tags of different kinds may overlap without being nested.
    int boldDepth = 0;
    std::vector<Color32> colors;
    std::vector<int> sizes;
    std::string tag;
    // Copies the current state into a record but leaves its kind alone, so the caller can set that
    // separately.
    auto style = [&](RichChar& c) {
        c.bold = boldDepth > 0;
        c.hasColor = !colors.empty();
        if (c.hasColor) c.color = colors.back();
        c.size = sizes.empty() ? 0 : sizes.back();
    };

    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'<') {
            // The tag's content, ASCII only, up to the first '>' with no '<' or line break before it.
            tag.clear();
            size_t j = i + 1;
            bool closed = false;
            // The '>' may be at most 128 places after the '<', leaving up to 127 characters of
            // content; this bounds the work for each '<'.
            for (; j < text.size() && j - i <= kMaxTagLength; ++j) {
                char32_t c = text[j];
                if (c == U'>') {
                    closed = true;
                    break;
                }
                // Stopping at a second '<' lets it open a tag of its own: in "<<b>" the first is
                // text and the second starts the bold tag.
                if (c == U'<' || c < 0x20 || c >= 0x7F) break;
                tag.push_back(static_cast<char>(c));
            }
            Tag t = closed ? ParseTag(tag) : Tag{};
            bool applied = true;
            switch (t.kind) {
            case TagKind::None:
                applied = false;
                break;
            case TagKind::Bold:
                ++boldDepth;
                break;
            case TagKind::BoldEnd:
                if (boldDepth > 0)
                    --boldDepth;
                else
                    applied = false;
                break;
            case TagKind::Color:
                colors.push_back(t.color);
                break;
            case TagKind::ColorEnd:
                if (!colors.empty())
                    colors.pop_back();
                else
                    applied = false;
                break;
            case TagKind::Size:
                sizes.push_back(t.size);
                break;
            case TagKind::SizeEnd:
                if (!sizes.empty())
                    sizes.pop_back();
                else
                    applied = false;
                break;
            case TagKind::Quad:
                break;
            }
            // The state has already changed here, so a tag's own characters carry the style that
            // follows it. "<b>A</b>" gives eight records: three bold markup, one bold text, four
            // markup that are not bold.
            if (applied) {
                for (size_t k = i; k <= j; ++k) {
                    RichChar& c = out[k];
                    style(c);
                    c.kind = RichCharKind::Markup;
                }
                if (t.kind == TagKind::Quad) {
                    out[i].kind = RichCharKind::QuadHead;
                    out[i].quadSize = t.size;
                    out[i].quadId = t.quadId;
                    // The head alone carries the square's size and id; the tail takes no room but
                    // keeps one record for each code point.
                    for (size_t k = i + 1; k <= j; ++k)
                        out[k].kind = RichCharKind::QuadTail;
                }
                // Continues at the '>', which the loop's increment then steps past.
                i = j;
                continue;
            }
        }
        // Reached by ordinary characters and by a '<' that opened no valid tag; only that '<' is
        // consumed, and the characters after it are scanned afresh.
        style(out[i]);
    }
}

} // namespace engine
