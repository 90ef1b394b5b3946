#pragma once
// The windows of the idiom stories (Assets/Res/UI/IdiomCollLayer, Assets/Res/UI/Rewards) opened by
// code (see game/ui/WindowFile.h for how to declare one).

#include "game/home/stories/ChipReceiveLayer.h"
#include "game/home/stories/IdiomCollLayer.h"
#include "game/home/stories/IdiomStoryLayer.h"
#include "game/ui/window/WindowFile.h"

namespace game {

using CollectionWindows = WindowList<IdiomCollLayer, IdiomStoryLayer, ChipReceiveLayer>;

} // namespace game
