#include "game/ui/text/TextSharper.h"

#include "game/ui/screen/LogicScreen.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace game {

void TextSharper::Start() {
    int logical = std::max(LogicScreen::width(), 1);
    scaleValue = std::max(static_cast<float>(LogicScreen::rawWidth()) / static_cast<float>(logical), 2.f);
    _text = gameObject()->GetComponent<engine::Text>();
    if (!_text) return;
    _text->SetFontSize(static_cast<int>(std::ceil(scaleValue * static_cast<float>(_text->fontSize))));
    auto& s = _text->transform()->localScale;
    s = {s.x / scaleValue, s.y / scaleValue, s.z / scaleValue};
    // No wrapping or clipping by the rectangle, which is now measured at the larger size.
    _text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    _text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
}

} // namespace game
