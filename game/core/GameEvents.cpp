#include "game/core/GameEvents.h"
#include "game/core/HandlerFailure.h"

#include "engine/Log.h"
#include "engine/Object.h"

namespace game {

void GameEvents::RegisterEvent(const std::string& name, const GameEventHandle& handler) {
    if (!handler) return;
    auto& slot = eventsMap[name];
    auto next = std::make_shared<HandlerList>(slot ? *slot : HandlerList{});
    next->push_back(handler);
    slot = std::move(next);
}

void GameEvents::UnregisterEvent(const std::string& name, const GameEventHandle& handler) {
    auto it = eventsMap.find(name);
    if (it == eventsMap.end()) return;
    const HandlerList& list = *it->second;
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i] != handler) continue;
        auto next = std::make_shared<HandlerList>(list);
        next->erase(next->begin() + static_cast<long>(i));
        if (next->empty())
            eventsMap.erase(it);
        else
            it->second = std::move(next);
        return;
    }
}

void GameEvents::FireEvent(const std::string& name, const std::any& payload) const {
    auto it = eventsMap.find(name);
    if (it == eventsMap.end()) return;
    auto snapshot = it->second;
    for (auto& h : *snapshot) {
        try {
            (*h)(payload);
        } catch (...) {
            LogHandlerFailure(name.c_str(), std::current_exception());
        }
    }
}

} // namespace game
