#include "game/app/debug/DebugComponents.h"

#include "game/app/debug/DebugLayer.h"
#include "game/app/debug/ShowFPS.h"
#include "game/app/debug/TestGame.h"
#include "game/ui/window/UiHooks.h"

#include "engine/ComponentRegistry.h"

#ifndef IC_DEVELOPER_BUILD
#error "the developer tools belong to developer builds only"
#endif

namespace game {

void RegisterDebugComponents() {
    auto& r = engine::ComponentRegistry::Get();
    r.Register<DebugLayer>("DebugLayer");
    r.Register<TestGame>("TestGame");
    r.Register<ShowFPS>("ShowFPS");
}

void InstallDebugTools() {
    UiHooks::Instance().openDebugLayer.Install([] { DebugLayer::Show().Forget(); });
}

} // namespace game
