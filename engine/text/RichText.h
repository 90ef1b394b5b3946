#pragma once
// Rich-text markup: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>, <size=N>, <b>, their
// closing tags, and the self-closing <quad size=N id=K> that reserves an N×N square. Markup
// stays in the text: every code point keeps its own entry (and later its own glyph quad), so
// an index into the text is an index into the mesh. A malformed or unknown tag, or a closing
// tag with nothing open of its kind, is plain text; an opening tag left open runs to the end.

#include "engine/ui/VertexHelper.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

enum class RichCharKind : uint8_t {
    Text,     // drawn as a glyph (or a space, a line break)
    Markup,   // part of a tag: no size
    QuadHead, // the '<' of a quad tag: the reserved square
    QuadTail, // the rest of a quad tag: no size
};

struct RichChar {
    RichCharKind kind = RichCharKind::Text;
    bool bold = false;     // inside <b>
    bool hasColor = false; // inside <color>
    Color32 color;         // the innermost <color>
    int size = 0;          // the innermost <size>; 0: the label's own size
    int quadSize = 0;      // QuadHead: the square's side
    int64_t quadId = -1;   // QuadHead: its id; -1 when absent or out of range
};

// One entry per code point of `text` (`out` is cleared first). Without `richText` every
// character is Text with the default style.
void ParseRichText(std::u32string_view text, bool richText, std::vector<RichChar>& out);

// "#RRGGBB", "#RRGGBBAA" (hex digits of either case) or a colour name ("red", "white", ...).
std::optional<Color32> ParseRichColor(std::string_view value);

} // namespace engine
