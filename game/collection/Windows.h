#pragma once
// The windows of the idiom stories (Assets/Res/UI/IdiomCollLayer, Assets/Res/UI/Rewards) opened by
// code (see game/ui/WindowFile.h for how to declare one).

#include "game/collection/ChipReceiveLayer.h"
#include "game/collection/IdiomCollLayer.h"
#include "game/collection/IdiomStoryLayer.h"
#include "game/ui/WindowFile.h"

namespace game {

using CollectionWindows = WindowList<IdiomCollLayer, IdiomStoryLayer, ChipReceiveLayer>;

} // namespace game
