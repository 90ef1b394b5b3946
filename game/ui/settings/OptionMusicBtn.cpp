/*
 * Redraws the music row from the sound manager's current state, keeping no copy.
 */
#include "game/ui/settings/OptionMusicBtn.h"

#include "game/core/SoundEffectManager.h"

namespace game {

void OptionMusicBtn::OnMusicOptionChange() {
    ShowState(SoundEffectManager::Instance().isMusicOn(), CaptionOn, CaptionOff);
}

} // namespace game
