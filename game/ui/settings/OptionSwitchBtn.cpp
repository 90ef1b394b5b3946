/*
 * Draws a switch row from the state its caller passes in, without storing it. Picture and caption
 * are independent: when one handle is unset, the other is still updated.
 */
#include "game/ui/settings/OptionSwitchBtn.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void OptionSwitchBtn::Fields(engine::FieldVisitor& v) {
    v.Field("spriteOn", spriteOn);
    v.Field("spriteOff", spriteOff);
    v.Field("title", title);
    v.Field("image", image);
}

void OptionSwitchBtn::ShowState(bool on, const char* captionOn, const char* captionOff) {
    if (image) image->SetSprite(on ? spriteOn : spriteOff);
    if (title) title->SetText(on ? captionOn : captionOff);
}

} // namespace game
