#pragma once
// The windows of Assets/Res/UI/Festival opened by code (see game/ui/WindowFile.h).

#include "game/poem/FestivalLayer.h"
#include "game/ui/dialogs/OkLayer.h"
#include "game/ui/window/WindowFile.h"

#include <string_view>

namespace game {

// The time-out dialog: an OkLayer with the level's poem (PoemFailConfirmLayer) beside it.
struct FailConfirmLayer : WindowFile<OkPara> {
    static constexpr std::string_view UIPATH = "Festival/FailConfirmLayer";
};

using FestivalWindows = WindowList<FestivalLayer, FailConfirmLayer>;

} // namespace game
