/*
 * Keeps the events that are raised by name, each an engine event with its listeners, in a map
 * filled on the first registration or subscription. Handlers come in by handle or by token, and
 * both kinds are wrapped so that an exception is logged under the event's name and goes no
 * further. A raise looks the name up and passes the payload to that event; a name nobody listens
 * to is skipped without creating an entry.
 */
#include "game/core/GameEvents.h"
#include "game/core/HandlerFailure.h"

namespace game {

GameEvents::NamedEvent::Listener GameEvents::Guarded(const std::string& name, GameEventHandler fn) {
    return [name, fn = std::move(fn)](const GameEventPayload& payload) {
        try {
            fn(payload);
        } catch (...) {
            LogHandlerFailure(name.c_str(), std::current_exception());
        }
    };
}

GameEvents::Named& GameEvents::Entry(const std::string& name) {
    auto& slot = eventsMap[name];
    if (!slot) slot = std::make_shared<Named>();
    return *slot;
}

void GameEvents::RegisterEvent(const std::string& name, const GameEventHandle& handler) {
    if (!handler) return;
    Named& named = Entry(name);
    auto id = named.event.AddListener(Guarded(name, [handler](const GameEventPayload& p) { (*handler)(p); }));
    named.registered.emplace_back(handler, id);
}

void GameEvents::UnregisterEvent(const std::string& name, const GameEventHandle& handler) {
    auto it = eventsMap.find(name);
    if (it == eventsMap.end()) return;
    Named& named = *it->second;
    // Walks from the newest registration down, so a handle held at positions 0 and 2 loses the one
    // at 2 and keeps the other.
    for (size_t i = named.registered.size(); i-- > 0;) {
        if (named.registered[i].first != handler) continue;
        named.event.RemoveListener(named.registered[i].second);
        named.registered.erase(named.registered.begin() + static_cast<long>(i));
        break;
    }
    // The count covers token subscriptions too, so a name whose last handle is gone stays while a
    // token still listens.
    if (named.event.listenerCount() == 0) eventsMap.erase(it);
}

void GameEvents::FireEvent(const std::string& name, const GameEventPayload& payload) const {
    auto it = eventsMap.find(name);
    if (it == eventsMap.end()) return;
    // This copy keeps the event alive through the raise, even when a listener unregisters the last
    // handler and the map entry is erased.
    std::shared_ptr<Named> named = it->second;
    named->event.Invoke(payload);
}

bool GameEvents::HasEvent(const std::string& name) const {
    auto it = eventsMap.find(name);
    return it != eventsMap.end() && it->second->event.listenerCount() > 0;
}

engine::Subscription GameEvents::Subscribe(const engine::Object* owner, const std::string& name,
                                           GameEventHandler fn) {
    return Entry(name).event.Subscribe(owner, Guarded(name, std::move(fn)));
}

engine::Subscription GameEvents::SubscribeOnce(const engine::Object* owner, const std::string& name,
                                               GameEventHandler fn) {
    return Entry(name).event.SubscribeOnce(owner, Guarded(name, std::move(fn)));
}

} // namespace game
