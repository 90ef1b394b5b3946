#pragma once
// The windows of Assets/Res/UI/InGamePrefabs opened by code (see game/ui/WindowFile.h for how to
// declare one). The board window itself gets its declaration with its window class.

#include "game/puzzle/FinishLayer.h"
#include "game/puzzle/InGame.h"
#include "game/puzzle/WordDetail.h"
#include "game/puzzle/WordMenuPannel.h"
#include "game/ui/dialogs/OkLayer.h"
#include "game/ui/window/WindowFile.h"

#include <string_view>
#include <type_traits>

namespace game {

struct RestartBox : WindowFile<OkPara> {
    static constexpr std::string_view UIPATH = "InGamePrefabs/RestartBox";
};
// Its file holds an OkLayer: the declaration takes what it takes.
static_assert(std::is_same_v<RestartBox::Argument, OkLayer::Argument>);

using PuzzleWindows = WindowList<RestartBox, InGame, FinishLayer, WordDetail, WordMenuPannel>;

} // namespace game
