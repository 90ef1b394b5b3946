#pragma once
// The process-wide hub through which components that do not know each other exchange events.

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "game/core/GameEvents.h"
#include "game/core/GuideMonitor.h"

#include <memory>

namespace game {

class GameGlobal {
public:
    // Created on first use; lives as long as the runtime.
    static GameGlobal& Instance();

    GameGlobal();

    GameEvents& EventManager() { return events_; }
    // The holder of the first-play guide subscriptions.
    game::GuideMonitor& GuideMonitor() { return *guideMonitor_; }
    // The guides' own monitor, installed at boot in place of the one that watches nothing.
    void SetGuideMonitor(std::unique_ptr<game::GuideMonitor> monitor) {
        if (monitor) guideMonitor_ = std::move(monitor);
    }
    // The day-change notifier on "_gameGlobal", attached on the first call. The start-up
    // subsystem registers the component type "Notify"; without it this answers none.
    engine::Component* Notify();

    bool isGaming = false;
    engine::Handle<engine::GameObject> proxy;

private:
    GameEvents events_;
    std::unique_ptr<game::GuideMonitor> guideMonitor_ = std::make_unique<game::GuideMonitor>();
    engine::Handle<engine::Component> notify_;
};

} // namespace game
