#pragma once
// Listeners for any pointer or selection event of its object, by kind: the simplest way to make
// something tappable (`trigger->AddListener(EventTriggerType::PointerClick, ...)`).
// It takes every kind, drags included, so it also keeps drags from reaching a list around it.

#include "engine/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/Event.h"

#include <deque>
#include <functional>

namespace engine {

enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    Select = 8,
    Deselect = 9,
    InitializePotentialDrag = 10,
    BeginDrag = 11,
    EndDrag = 12
};

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public ISelectHandler,
                     public IDeselectHandler {
public:
    using Callback = Event<PointerEventData&>;
    struct Entry {
        EventTriggerType eventID;
        Callback callback;
    };
    // Entries stay where they are when more are added.
    std::deque<Entry> triggers;

    // The first entry of that kind, added when there is none.
    Callback& EventFor(EventTriggerType type);
    Callback::Id AddListener(EventTriggerType type, std::function<void(PointerEventData&)> fn) {
        return EventFor(type).AddListener(std::move(fn));
    }
    [[nodiscard]] Subscription Subscribe(EventTriggerType type, const Object* owner,
                                         std::function<void(PointerEventData&)> fn) {
        return EventFor(type).Subscribe(owner, std::move(fn));
    }

    void OnPointerEnter(PointerEventData& e) override { Execute(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Execute(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Execute(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Execute(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Execute(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override {
        Execute(EventTriggerType::InitializePotentialDrag, e);
    }
    void OnBeginDrag(PointerEventData& e) override { Execute(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Execute(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Execute(EventTriggerType::EndDrag, e); }
    void OnDrop(PointerEventData& e) override { Execute(EventTriggerType::Drop, e); }
    void OnScroll(PointerEventData& e) override { Execute(EventTriggerType::Scroll, e); }
    void OnSelect(BaseEventData& e) override { Execute(EventTriggerType::Select, e); }
    void OnDeselect(BaseEventData& e) override { Execute(EventTriggerType::Deselect, e); }

protected:
    // Raises every entry of that kind.
    void Execute(EventTriggerType type, PointerEventData& eventData);
    void Execute(EventTriggerType type, BaseEventData& eventData);
};

} // namespace engine
