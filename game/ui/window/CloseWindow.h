#pragma once
// Closing a window after its exit animation: the window goes even when the animation fails.

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Task.h"

namespace game {

class OnShowAni;

engine::Task<void> CloseAfterExit(engine::Handle<engine::GameObject> window, engine::Handle<OnShowAni> ani);

} // namespace game
