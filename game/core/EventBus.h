#pragma once
// Named events private to one board window, so two boards never hear each other.

#include "engine/Component.h"
#include "game/core/GameEvents.h"

namespace game {

class EventBus : public engine::Component {
public:
    void RegisterEvent(const std::string& name, const GameEventHandle& handler) {
        eventManager.RegisterEvent(name, handler);
    }
    void UnregisterEvent(const std::string& name, const GameEventHandle& handler) {
        eventManager.UnregisterEvent(name, handler);
    }
    void FireEvent(const std::string& name, const std::any& payload = {}) const {
        eventManager.FireEvent(name, payload);
    }

private:
    GameEvents eventManager;
};

} // namespace game
