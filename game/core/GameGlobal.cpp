/*
 * Supplies the runtime's single event hub together with a scene object that outlasts scene loads,
 * and attaches the notifier to that object on demand, keeping its handle for later calls.
 */
#include "game/core/GameGlobal.h"

#include "engine/Runtime.h"

namespace game {

GameGlobal& GameGlobal::Instance() {
    return engine::Runtime::Current().Singleton<GameGlobal>();
}

GameGlobal::GameGlobal() {
    auto* go = engine::GameObject::Create("_gameGlobal");
    go->dontDestroyOnLoad = true;
    proxy = go;
}

engine::Component* GameGlobal::Notify() {
    if (notify_) return notify_.Get();
    if (!proxy) return nullptr;
    notify_ = proxy->AddComponent("Notify");
    return notify_.Get();
}

} // namespace game
