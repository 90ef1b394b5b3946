#include "game/puzzle/guide/GuideShowcase.h"

#include "game/puzzle/guide/GuideRoleUp.h"
#include "game/puzzle/guide/HomeTargets.h"

#include "engine/Handle.h"
#include "game/ui/window/UIManager.h"

namespace game {

void GuideShowcase::Start() {
    engine::Handle<engine::GameObject> screen(gameObject());
    HomeTargets::Locate() = [screen]() -> engine::GameObject* { return screen.Get(); };
    UIManager::ShowSync<GuideRoleUp>();
}

} // namespace game
