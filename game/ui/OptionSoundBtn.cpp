/*
 * Paints the sound effects row from the manager's current switch, at Start and again when
 * OnSoundOptionChange is called; it reads the switch but does not set it.
 */
#include "game/ui/OptionSoundBtn.h"

#include "game/core/SoundEffectManager.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void OptionSoundBtn::Fields(engine::FieldVisitor& v) {
    v.Field("spriteOn", spriteOn);
    v.Field("spriteOff", spriteOff);
    v.Field("title", title);
    v.Field("image", image);
}

void OptionSoundBtn::OnSoundOptionChange() {
    bool on = SoundEffectManager::Instance().isSoundOn();
    if (image) image->SetSprite(on ? spriteOn : spriteOff);
    if (title) title->SetText(on ? CaptionOn : CaptionOff);
}

} // namespace game
