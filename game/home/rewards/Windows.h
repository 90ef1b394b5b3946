#pragma once
// The windows of Assets/Res/UI/Rewards opened by code (see game/ui/WindowFile.h).

#include "game/home/rewards/ItemReceiveLayer.h"
#include "game/ui/window/WindowFile.h"

namespace game {

using RewardWindows = WindowList<ItemReceiveLayer>;

} // namespace game
