#include "game/puzzle/TipBubble.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <array>
#include <vector>

namespace game {

namespace {

// The UTF-8 characters of a text; a broken sequence counts as one character per byte.
std::vector<std::string_view> Characters(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        if (i + n > text.size()) n = 1;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

} // namespace

void TipBubble::Fields(engine::FieldVisitor& v) {
    v.Field("tipLabel", tipLabel);
    v.Field("arrImg", arrImg);
    v.Field("continueLabel", continueLabel);
}

void TipBubble::Awake() {
    if (tipLabel) defaultSize = tipLabel->transform()->sizeDelta;
}

void TipBubble::SetText(const std::string& text) {
    if (!tipLabel) return;
    tipLabel->SetText(text);
    const bool lines = tipLabel->preferredHeight() > 1.5f * static_cast<float>(tipLabel->fontSize);
    tipLabel->SetAlignment(lines ? engine::TextAnchor::UpperLeft : engine::TextAnchor::MiddleCenter);
    auto& size = transform()->sizeDelta;
    size.y = lines ? tipLabel->preferredHeight() + 68 : 100;
}

bool TipBubble::IsBreakPunctuation(std::string_view ch) {
    static constexpr std::array<std::string_view, 31> kMarks{
        "。", "？", "！", "，", "、", "；", "：", "“", "”", "‘", "'", "（", "）", "《", "》", "〈",
        "〉", "【", "】", "『", "』", "「", "」", "﹃", "﹄", "〔", "〕", "…", "—", "～", "﹏"};
    if (ch == " " || ch == "￥" || ch == "~") return true;
    for (auto m : kMarks)
        if (m == ch) return true;
    return false;
}

std::string TipBubble::BreakLines(std::string_view text, int lineCharNum, bool& pulled) {
    pulled = false;
    auto chars = Characters(text);
    if (lineCharNum < 1) lineCharNum = 1;
    std::string out;
    size_t i = 0;
    while (i < chars.size()) {
        if (!out.empty()) out += '\n';
        for (int n = 0; n < lineCharNum && i < chars.size(); ++n)
            out += chars[i++];
        if (i < chars.size() && IsBreakPunctuation(chars[i])) {
            out += chars[i++];
            pulled = true;
        }
    }
    return out;
}

void TipBubble::SetTextAndAutoWidth(const std::string& text, int lineCharNum, int /*line*/) {
    if (!tipLabel) return;
    bool pulled = false;
    tipLabel->SetText(BreakLines(text, lineCharNum, pulled));
    auto* label = tipLabel->transform();
    label->sizeDelta = pulled ? engine::Vector2{defaultSize.x + 30, defaultSize.y} : defaultSize;
    // The bubble's skin fits around the label.
    transform()->sizeDelta = {label->sizeDelta.x + kPadding.x, tipLabel->preferredHeight() + kPadding.y};
}

} // namespace game
