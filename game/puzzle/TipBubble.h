#pragma once
// The text bubble the guides and the home screen's retainers talk through: a label on a backing
// that grows to the text's height, a pointer picture, and a "tap to go on" line.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

#include <string>
#include <string_view>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

class TipBubble : public engine::Component {
public:
    static constexpr float kOneLineHeight = 100;
    static constexpr float kPadding = 68;    // above and below a text of several lines
    static constexpr float kPunctuationRoom = 30;

    engine::Handle<engine::Text> tipLabel;
    engine::Handle<engine::Image> arrImg;
    engine::Handle<engine::Text> continueLabel;
    engine::Vector2 defaultSize{}; // the label's size as laid out, taken when the bubble wakes

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    // One line: centred in a bubble 100 high. More: from the upper left, the bubble as high as the
    // text plus its padding. The bubble's width stays.
    void SetText(const std::string& text);
    // The text cut into lines of `lineCharNum` characters; a punctuation mark that would open a
    // line closes the one before instead, and then the label is widened to make room. `line` is
    // not used.
    void SetTextAndAutoWidth(const std::string& text, int lineCharNum, int line);

    // The cut itself: the lines joined by "\n", and whether a mark was pulled up.
    static std::string BreakLines(std::string_view text, int lineCharNum, bool& pulledMark);
    // Chinese and Western punctuation and the space: the marks that never open a line.
    static bool IsLineStartForbidden(char32_t c);
};

} // namespace game
