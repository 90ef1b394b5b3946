/*
 * Sets a uniform scale of logical width over rect width, then disables itself; while the rect has
 * no width it tries again next frame.
 */
#include "game/ui/screen/ScaleBG.h"

#include "game/ui/screen/LogicScreen.h"

namespace game {

void ScaleBG::Update() {
    float w = rt->rect().width;
    if (w <= 0) return;
    float s = static_cast<float>(LogicScreen::width()) / w;
    if (s == rt->localScale.x) return;
    rt->localScale = {s, s, s};
    SetEnabled(false);
}

} // namespace game
