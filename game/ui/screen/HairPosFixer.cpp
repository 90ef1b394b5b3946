/*
 * Shifts an element's anchored y by the logical notch minus 10: a notch of 40 adds 30.
 */
#include "game/ui/screen/HairPosFixer.h"

#include "game/ui/screen/LogicScreen.h"

#include "engine/RectTransform.h"

namespace game {

void HairPosFixer::Start() {
    int notch = LogicScreen::notch();
    if (notch > 0) transform()->anchoredPosition.y += static_cast<float>(notch - 10);
}

} // namespace game
