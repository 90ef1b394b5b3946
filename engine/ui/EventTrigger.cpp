/*
 * Keeps callbacks in entries by event kind and raises the matching ones in list order, wrapping
 * events that carry no pointer data so that listeners have one signature.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

EventTrigger::Callback& EventTrigger::EventFor(EventTriggerType type) {
    for (auto& e : triggers)
        if (e.eventID == type) return e.callback;
    triggers.push_back({type, {}});
    return triggers.back().callback;
}

void EventTrigger::Execute(EventTriggerType type, PointerEventData& eventData) {
    // A listener may add entries; the ones present when the event came are raised.
    size_t n = triggers.size();
    // The second bound covers a listener that removes entries.
    for (size_t i = 0; i < n && i < triggers.size(); ++i)
        if (triggers[i].eventID == type) triggers[i].callback.Invoke(eventData);
}

void EventTrigger::Execute(EventTriggerType type, BaseEventData& eventData) {
    if (auto* p = dynamic_cast<PointerEventData*>(&eventData)) {
        Execute(type, *p);
        return;
    }
    // Selection listeners get blank pointer data; only the used flag travels in and back out.
    PointerEventData data;
    data.used = eventData.used;
    Execute(type, data);
    eventData.used = data.used;
}

} // namespace engine
