/*
 * Ties a named handler to two lifetimes: the wrapper stops calling `fn` once the owner is dead,
 * and the returned token unregisters the handler if the bus is still there.
 */
#include "game/core/EventBus.h"

#include <memory>

namespace game {

engine::Subscription EventBus::SubscribeByName(std::string name, const engine::Object* owner,
                                               std::function<void(const std::any&)> fn) {
    // Without an owner `life` stays null, and the handler runs for as long as it is registered.
    std::shared_ptr<engine::Liveness> life = owner ? owner->liveness() : nullptr;
    auto handler = MakeEventHandle([life = std::move(life), fn = std::move(fn)](const std::any& payload) {
        if (!life || life->alive) fn(payload);
    });
    RegisterEvent(name, handler);
    return engine::Subscription([bus = engine::Handle<EventBus>(this), name = std::move(name), handler] {
        if (bus) bus->UnregisterEvent(name, handler);
    });
}

} // namespace game
