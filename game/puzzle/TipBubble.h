#pragma once
// The text bubble the guides and the home screen's retainers talk through: a label, the pointer
// image, and a "tap to go on" line some guides switch on.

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
    engine::Handle<engine::Text> tipLabel;
    engine::Handle<engine::Image> arrImg;
    engine::Handle<engine::Text> continueLabel;
    // The label's size as laid out in the window file, taken when the bubble is created.
    engine::Vector2 defaultSize;
    // Room between the label and the bubble's edge, both sides together.
    static constexpr engine::Vector2 kPadding{36, 40};

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    // One line keeps the bubble 100 high; more lines grow it to the text plus 68.
    void SetText(const std::string& text);
    // Breaks the text into lines of `lineCharNum` characters; a punctuation mark that would start a
    // line stays at the end of the one before, and then the label is 30 wider. `line` is not used.
    void SetTextAndAutoWidth(const std::string& text, int lineCharNum, int line);

    // The broken text, and whether a mark was pulled up.
    static std::string BreakLines(std::string_view text, int lineCharNum, bool& pulled);
    static bool IsBreakPunctuation(std::string_view character);
};

} // namespace game
