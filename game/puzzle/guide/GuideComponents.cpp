/*
 * Connects the guides to the rest of the game: it registers the mask and the guide components by
 * name, and builds the monitor on the hub's event manager before handing its ownership to the hub.
 */
#include "game/puzzle/guide/GuideComponents.h"

#include "game/puzzle/guide/GuideMask.h"
#include "game/puzzle/guide/PlayGuideMonitor.h"
#include "game/puzzle/guide/Windows.h"

#include "engine/ComponentRegistry.h"
#include "game/core/GameGlobal.h"

#include <memory>

namespace game {

void RegisterGuideComponents() {
    auto& r = engine::ComponentRegistry::Get();
    r.Register<GuideMask>("GuideMask");
    r.Register<GuidePlay>("GuidePlay");
    r.Register<GuidePlayError>("GuidePlayError");
    r.Register<GuidePlayIdle>("GuidePlayIdle");
    r.Register<GuideFinishToHome>("GuideFinishToHome");
    r.Register<GuideIdiomDetail>("GuideIdiomDetail");
    r.Register<GuideRoleUp>("GuideRoleUp");
}

void InstallGuides() {
    auto& hub = GameGlobal::Instance();
    hub.SetGuideMonitor(std::make_unique<PlayGuideMonitor>(hub.EventManager()));
}

} // namespace game
