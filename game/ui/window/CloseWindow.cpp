#include "game/ui/window/CloseWindow.h"

#include "game/core/GameUtil.h"
#include "game/ui/window/OnShowAni.h"

#include "engine/Log.h"

#include <exception>

namespace game {

engine::Task<void> CloseAfterExit(engine::Handle<engine::GameObject> window, engine::Handle<OnShowAni> ani) {
    if (ani) {
        try {
            auto exit = ani->PlayOnCloseAnimation();
            co_await exit;
        } catch (const std::exception& e) {
            engine::LogError(std::string("window exit animation failed: ") + e.what());
        }
    }
    GameUtil::DestroySceneObject(window);
}

} // namespace game
