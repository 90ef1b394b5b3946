#pragma once
// The process-wide hub through which components that do not know each other exchange events.

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "game/core/GameEvents.h"
#include "game/core/GuideMonitor.h"

namespace game {

class GameGlobal {
public:
    // Created on first use; lives as long as the runtime.
    static GameGlobal& Instance();

    GameGlobal();

    GameEvents& EventManager() { return events_; }
    // The holder of the first-play guide subscriptions.
    game::GuideMonitor& GuideMonitor() { return guideMonitor_; }
    // The day-change notifier on "_gameGlobal", attached on the first call. The start-up
    // subsystem registers the component type "Notify"; without it this answers none.
    engine::Component* Notify();

    bool isGaming = false;
    engine::Handle<engine::GameObject> proxy;

private:
    GameEvents events_;
    game::GuideMonitor guideMonitor_;
    engine::Handle<engine::Component> notify_;
};

} // namespace game
