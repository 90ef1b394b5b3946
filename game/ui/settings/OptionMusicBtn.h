#pragma once
// The settings row's view of the music switch.

#include "game/ui/settings/OptionSwitchBtn.h"

namespace game {

class OptionMusicBtn : public OptionSwitchBtn {
public:
    static constexpr const char* CaptionOn = "关闭音乐";
    static constexpr const char* CaptionOff = "打开音乐";

    void Start() override { OnMusicOptionChange(); }
    void OnMusicOptionChange();
};

} // namespace game
