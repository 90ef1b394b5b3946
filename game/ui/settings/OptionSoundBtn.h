#pragma once
// The settings row's view of the sound effects switch.

#include "game/ui/settings/OptionSwitchBtn.h"

namespace game {

class OptionSoundBtn : public OptionSwitchBtn {
public:
    static constexpr const char* CaptionOn = "关闭音效";
    static constexpr const char* CaptionOff = "打开音效";

    void Start() override { OnSoundOptionChange(); }
    void OnSoundOptionChange();
};

} // namespace game
