#pragma once
// Named events private to one board window, so two boards never hear each other. Board code uses
// the typed forms over the names of BoardEvents.h; the forms by name are the bus underneath them.

#include "game/core/BusEvent.h"
#include "game/core/GameEvents.h"

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Subscription.h"

#include <string>
#include <type_traits>

namespace game {

class EventBus : public engine::Component {
public:
    template <class P>
    void Fire(const BusEvent<P>& event, const std::type_identity_t<P>& payload) const {
        FireEvent(event.name, GameEventPayload(payload));
    }
    void Fire(const BusEvent<>& event) const { FireEvent(event.name); }

    // The handler runs while `owner` is alive and until the token is destroyed. A payload of
    // another type (raised by name) fails the handler with std::bad_any_cast, which is logged.
    template <class P>
    [[nodiscard]] engine::Subscription Subscribe(const BusEvent<P>& event, const engine::Object* owner,
                                                 typename BusEvent<P>::Handler fn) {
        return SubscribeByName(event.name, owner, [fn = std::move(fn)](const GameEventPayload& payload) {
            if constexpr (std::is_void_v<P>) fn();
            else fn(std::any_cast<const P&>(payload));
        });
    }

    // By name.
    [[nodiscard]] engine::Subscription SubscribeByName(const std::string& name, const engine::Object* owner,
                                                       GameEventHandler fn) {
        return eventManager.Subscribe(owner, name, std::move(fn));
    }
    void RegisterEvent(const std::string& name, const GameEventHandle& handler) {
        eventManager.RegisterEvent(name, handler);
    }
    void UnregisterEvent(const std::string& name, const GameEventHandle& handler) {
        eventManager.UnregisterEvent(name, handler);
    }
    void FireEvent(const std::string& name, const GameEventPayload& payload = {}) const {
        eventManager.FireEvent(name, payload);
    }

private:
    GameEvents eventManager;
};

} // namespace game
