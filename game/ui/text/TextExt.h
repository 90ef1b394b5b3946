#pragma once
// Cutting a text to its label's rectangle with "..." at the end (player names in rank rows).

#include <string>

namespace engine {
class Text;
}

namespace game {

class TextExt {
public:
    // The text itself when it fits; otherwise the longest prefix (in characters) that fits with
    // "..." after it, or the empty text when not even that fits.
    static void SetTextWithEllipsis(engine::Text* label, const std::string& text);
};

} // namespace game
