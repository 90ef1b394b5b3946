#pragma once
// Forwards pointer enter, exit, down, up, click, select and deselect to one callback each, handed the
// listener's object; the other events keep the event trigger's behaviour.

#include "engine/GameObject.h"
#include "engine/ui/EventTrigger.h"

#include <functional>

namespace game {

class UIEventListener : public engine::EventTrigger {
public:
    using VoidDelegate = std::function<void(engine::GameObject*)>;

    VoidDelegate onClick;
    VoidDelegate onDown;
    VoidDelegate onEnter;
    VoidDelegate onExit;
    VoidDelegate onUp;
    VoidDelegate onSelect;
    VoidDelegate onDeSelect;

    // The object's listener (added when it has none), enabled.
    static UIEventListener* Get(engine::GameObject* go);
    // Disables the object's listener, which keeps its callbacks; nothing without one.
    static void remove(engine::GameObject* go);

    void OnPointerEnter(engine::PointerEventData&) override { Call(onEnter); }
    void OnPointerExit(engine::PointerEventData&) override { Call(onExit); }
    void OnPointerDown(engine::PointerEventData&) override { Call(onDown); }
    void OnPointerUp(engine::PointerEventData&) override { Call(onUp); }
    void OnPointerClick(engine::PointerEventData&) override { Call(onClick); }
    void OnSelect(engine::BaseEventData&) override { Call(onSelect); }
    void OnDeselect(engine::BaseEventData&) override { Call(onDeSelect); }

private:
    void Call(const VoidDelegate& fn) {
        if (fn) fn(gameObject());
    }
};

} // namespace game
