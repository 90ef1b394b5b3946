#include "game/puzzle/TipBubble.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace game {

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
    auto* bubble = transform();
    const float preferred = tipLabel->preferredHeight();
    if (preferred > 1.5f * static_cast<float>(tipLabel->fontSize)) {
        tipLabel->SetAlignment(engine::TextAnchor::UpperLeft);
        bubble->sizeDelta.y = preferred + kPadding;
    } else {
        tipLabel->SetAlignment(engine::TextAnchor::MiddleCenter);
        bubble->sizeDelta.y = kOneLineHeight;
    }
}

void TipBubble::SetTextAndAutoWidth(const std::string& text, int lineCharNum, int) {
    if (!tipLabel) return;
    bool pulled = false;
    tipLabel->SetText(BreakLines(text, lineCharNum, pulled));
    tipLabel->transform()->sizeDelta = pulled ? engine::Vector2{defaultSize.x + kPunctuationRoom, defaultSize.y}
                                              : defaultSize;
}

std::string TipBubble::BreakLines(std::string_view text, int lineCharNum, bool& pulledMark) {
    pulledMark = false;
    const std::u32string chars = engine::DecodeUtf8(text);
    if (lineCharNum <= 0) return std::string(text);
    const size_t step = static_cast<size_t>(lineCharNum);
    std::u32string out;
    size_t i = 0;
    while (i < chars.size()) {
        const size_t take = std::min(step, chars.size() - i);
        out.append(chars, i, take);
        i += take;
        if (i < chars.size() && IsLineStartForbidden(chars[i])) {
            out.push_back(chars[i++]);
            pulledMark = true;
        }
        if (i < chars.size()) out.push_back(U'\n');
    }
    return engine::EncodeUtf8(out);
}

bool TipBubble::IsLineStartForbidden(char32_t c) {
    static constexpr std::u32string_view kMarks =
        U"。？！，、；：“”‘'（）《》〈〉【】『』「」﹃﹄〔〕…—～﹏￥~ ";
    return kMarks.find(c) != std::u32string_view::npos;
}

} // namespace game
