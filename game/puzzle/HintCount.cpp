#include "game/puzzle/HintCount.h"

#include "engine/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

void HintCount::Fields(engine::FieldVisitor& v) {
    v.Field("baseSize", baseSize);
    v.Field("stepSize", stepSize);
    v.Field("bgRect", bgRect);
    v.Field("label", label);
}

void HintCount::SetCount(int count) {
    const std::string digits = std::to_string(count);
    if (bgRect) {
        auto size = bgRect->sizeDelta;
        size.x = static_cast<float>(baseSize + static_cast<int>(digits.size()) * stepSize);
        bgRect->sizeDelta = size;
    }
    if (label) label->SetText(digits);
}

} // namespace game
