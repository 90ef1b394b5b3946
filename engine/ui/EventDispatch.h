#pragma once
// Sending one event to the handlers on an object: only enabled components take events, and each
// call is guarded so that a failing handler is logged and the frame goes on.

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Runtime.h"

#include <vector>

namespace engine {

// Whether an enabled component of `go` implements H.
template <class H>
bool HasEventHandler(const GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    bool found = false;
    go->ForEachComponent<H>([&](H*, Component* c) {
        if (c->isActiveAndEnabled() && !c->IsDestroyPending()) found = true;
    });
    return found;
}

// `go` or its nearest ancestor that handles H; none when nobody does.
template <class H>
GameObject* FindEventHandler(GameObject* go) {
    for (GameObject* o = go; o; o = o->parent())
        if (HasEventHandler<H>(o)) return o;
    return nullptr;
}

// Calls `fn(handler)` on each enabled component of `go` implementing H; answers whether any took it.
template <class H, class F>
bool DispatchEvent(GameObject* go, const char* what, F&& fn) {
    if (!go) return false;
    // Handlers may add or remove components: walk the ones present now, skipping the ones gone.
    std::vector<Handle<Component>> targets;
    go->ForEachComponent<H>([&](H*, Component* c) { targets.emplace_back(c); });
    bool any = false;
    for (auto& h : targets) {
        Component* c = h.Get();
        if (!c || !c->isActiveAndEnabled() || c->IsDestroyPending()) continue;
        any = true;
        H* handler = dynamic_cast<H*>(c);
        Guarded(what, [&] { fn(*handler); });
    }
    return any;
}

// Sends the event to the nearest object at or above `go` that handles it; answers that object.
template <class H, class F>
GameObject* DispatchEventUpwards(GameObject* go, const char* what, F&& fn) {
    GameObject* target = FindEventHandler<H>(go);
    if (target) DispatchEvent<H>(target, what, fn);
    return target;
}

} // namespace engine
