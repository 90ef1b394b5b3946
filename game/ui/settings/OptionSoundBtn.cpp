/*
 * Redraws the sound effects row from the manager's state, read afresh each call.
 */
#include "game/ui/settings/OptionSoundBtn.h"

#include "game/core/SoundEffectManager.h"

namespace game {

void OptionSoundBtn::OnSoundOptionChange() {
    ShowState(SoundEffectManager::Instance().isSoundOn(), CaptionOn, CaptionOff);
}

} // namespace game
