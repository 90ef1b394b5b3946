/*
 * Makes a button's picture and caption follow the music setting.
 */
#include "game/ui/OptionMusicBtn.h"

#include "game/core/SoundEffectManager.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void OptionMusicBtn::Fields(engine::FieldVisitor& v) {
    v.Field("spriteOn", spriteOn);
    v.Field("spriteOff", spriteOff);
    v.Field("title", title);
    v.Field("image", image);
}

void OptionMusicBtn::OnMusicOptionChange() {
    // Read afresh on each call, so call this after the setting has changed; a missing image or
    // title is skipped.
    bool on = SoundEffectManager::Instance().isMusicOn();
    if (image) image->SetSprite(on ? spriteOn : spriteOff);
    if (title) title->SetText(on ? CaptionOn : CaptionOff);
}

} // namespace game
