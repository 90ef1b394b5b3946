/*
 * Turns raw pointer input into enter, exit, down, up, click, drag, drop and selection events on UI
 * objects. A hub held by the runtime drains the input in the input phase and hands it to the first
 * event system in its list, which runs it through Press, Move and Release. These share one
 * pointer_ record, so a single press is tracked at a time. A handler may end that press by
 * disabling the system; pressGeneration_ changes whenever a press begins or ends, and is compared
 * after dispatches to stop work on a press that is over.
 */
#include "engine/ui/EventSystem.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/EventDispatch.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace detail {

// The event systems of the runtime and the one input hook that feeds the current one.
class EventSystemHub {
public:
    EventSystemHub() {
        hook_ = Runtime::Current().AddPhaseHook(Phase::Input, [this] { Step(); });
    }
    ~EventSystemHub() {
        if (Runtime::Exists()) Runtime::Current().RemovePhaseHook(hook_);
    }
    EventSystemHub(const EventSystemHub&) = delete;
    EventSystemHub& operator=(const EventSystemHub&) = delete;

    void Add(EventSystem* es) {
        Prune();
        if (!systems_.empty() && systems_.front().Get() != es)
            LogWarning("more than one event system is enabled; the first one takes the input");
        systems_.emplace_back(es);
    }
    void Remove(EventSystem* es) {
        // Clears out dead handles along with the one asked for.
        std::erase_if(systems_,
                      [es](const Handle<EventSystem>& h) { return h.IsNullOrDestroyed() || h.Get() == es; });
    }
    EventSystem* Current() {
        Prune();
        return systems_.empty() ? nullptr : systems_.front().Get();
    }
    int backPressed = 0;

private:
    void Prune() {
        std::erase_if(systems_, [](const Handle<EventSystem>& h) { return h.IsNullOrDestroyed(); });
    }
    void Step() {
        auto& input = Input::Get();
        // Overwritten at every step, even with zero, so the count covers the latest input step
        // only. It is taken before the early return because a step may bring back presses without
        // any pointer events.
        backPressed = input.TakeBackKeyPresses();
        auto events = input.TakePointerEvents();
        if (events.empty()) return;
        input.lastPointer = events.back().position;
        // Without an enabled event system the touches are dropped, never kept for later.
        if (EventSystem* es = Current()) es->ProcessPointerEvents(events);
    }

    // Kept in the order of enabling; the front one is current, and the next takes over once it is
    // disabled or destroyed.
    std::vector<Handle<EventSystem>> systems_;
    int hook_ = 0;
};

} // namespace detail

namespace {

detail::EventSystemHub& Hub() {
    return Runtime::Current().Singleton<detail::EventSystemHub>();
}

// The deepest object that is `a` or one of its ancestors and also `b` or one of its ancestors.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->parent())
        for (GameObject* y = b; y; y = y->parent())
            if (x == y) return x;
    // Objects in separate trees share no ancestor; the walks in UpdateHover then run all the way
    // to the top.
    return nullptr;
}

} // namespace

GameObject* BaseEventData::selectedObject() const {
    EventSystem* es = EventSystem::current();
    return es ? es->currentSelectedGameObject() : nullptr;
}

void EventSystem::Fields(FieldVisitor& v) {
    v.Field("pixelDragThreshold", pixelDragThreshold);
}

EventSystem* EventSystem::current() {
    if (!Runtime::Exists()) return nullptr;
    return Hub().Current();
}

int EventSystem::backPressed() {
    return Hub().backPressed;
}

void EventSystem::Awake() {
    Hub();
    UISystem::Get(); // hits are tested against its draw list, which must be there from the first frame
}

void EventSystem::OnEnable() {
    Hub().Add(this);
}

void EventSystem::OnDisable() {
    Hub().Remove(this);
    // Switching the system off still lets handlers finish with their up, end drag and exit events.
    // None are sent when this object or an ancestor is being destroyed.
    if (!BeingDestroyed()) CancelPointer();
}

bool EventSystem::BeingDestroyed() const {
    for (const GameObject* o = gameObject(); o; o = o->parent())
        if (o->IsDestroyPending()) return true;
    return IsDestroyPending();
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    // No pointer event stands behind this call, so the data carries just the last known position.
    PointerEventData data;
    data.position = pointer_.position;
    SetSelectedGameObject(go, data);
}

void EventSystem::SetSelectedGameObject(GameObject* go, BaseEventData& eventData) {
    if (selecting_) {
        LogError("the selection was changed from inside a select or deselect handler; ignored");
        return;
    }
    GameObject* old = selected_.Get();
    if (old == go) return;
    selecting_ = true;
    if (old)
        DispatchEvent<IDeselectHandler>(old, "deselect handler",
                                        [&](IDeselectHandler& h) { h.OnDeselect(eventData); });
    // Changes between the two dispatches: selected_ still holds the old object during OnDeselect
    // and already the new one during OnSelect.
    selected_ = go;
    if (go)
        DispatchEvent<ISelectHandler>(go, "select handler",
                                      [&](ISelectHandler& h) { h.OnSelect(eventData); });
    selecting_ = false;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screenPx) const {
    return UISystem::Get().Raycast(screenPx);
}

bool EventSystem::IsPointerOverGameObject() const {
    return !RaycastAll(Input::Get().lastPointer).empty();
}

void EventSystem::ProcessPointerEvents(const std::vector<PointerInput>& events) {
    for (const PointerInput& e : events) {
        // A handler may switch input off halfway through the frame: the rest is dropped.
        if (!isActiveAndEnabled()) return;
        switch (e.kind) {
        case PointerInput::Kind::Down:
            Press(e.position);
            break;
        case PointerInput::Kind::Move:
            Move(e.position);
            break;
        case PointerInput::Kind::Up:
            Release(e.position);
            break;
        }
    }
}

// Takes the first graphic of the raycast as the hit, or null over empty space, and records it so
// that handlers called afterwards can read it from the event data.
GameObject* EventSystem::HitObject(Vector2 pos) {
    auto hits = UISystem::Get().Raycast(pos);
    GameObject* go = hits.empty() ? nullptr : hits.front()->gameObject();
    pointer_.pointerCurrentRaycast = go;
    return go;
}

void EventSystem::Press(Vector2 pos) {
    if (pressed_) Release(pointer_.position); // a second down without an up ends the first press
    pointer_.position = pos;
    pointer_.delta = {};
    pointer_.pressPosition = pos;
    pointer_.eligibleForClick = true;
    pointer_.dragging = false;
    pointer_.useDragThreshold = true;
    pointer_.used = false;
    pressed_ = true;
    const uint64_t gen = ++pressGeneration_;
    // A handler that cancels this press raises the counter, and the rest of this call must then
    // leave pointer_ alone, since it no longer describes this press.
    auto ended = [&] { return gen != pressGeneration_; };

    GameObject* hit = HitObject(pos);
    pointer_.pointerPressRaycast = hit;
    UpdateHover(hit);
    if (ended()) return;
    // Must come before the down handlers: an object that selects itself in OnPointerDown would
    // otherwise lose the selection to its own press.
    DeselectIfSelectionChanged(hit);
    if (ended()) return;

    GameObject* downTarget = FindEventHandler<IPointerDownHandler>(hit);
    // An object that only takes clicks still needs to be the press target to get one.
    GameObject* pressTarget = downTarget ? downTarget : FindEventHandler<IPointerClickHandler>(hit);
    double now = Runtime::Current().time().unscaledTime;
    // The interval runs from press to press in unscaled time: presses on one target at 10.0 and
    // 10.25 give a count of 2, and another at 10.6 starts again at 1.
    if (pressTarget && pressTarget == pointer_.lastPress.Get() && now - pointer_.clickTime < 0.3)
        ++pointer_.clickCount;
    else
        pointer_.clickCount = 1;
    pointer_.clickTime = now;
    pointer_.pointerPress = pressTarget;
    pointer_.rawPointerPress = hit;
    // Looked up apart from the press target, so the two may be different objects, such as a button
    // and the list around it.
    pointer_.pointerDrag = FindEventHandler<IDragHandler>(hit);

    if (downTarget) {
        DispatchEvent<IPointerDownHandler>(downTarget, "pointer down handler",
                                           [&](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
        if (ended()) return;
    }
    // Sent before any movement is judged, so a handler can clear useDragThreshold, which each
    // press sets to true, and have the drag start without the minimum distance.
    if (GameObject* drag = pointer_.pointerDrag.Get())
        DispatchEvent<IInitializePotentialDragHandler>(
            drag, "initialize drag handler",
            [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(pointer_); });
}

void EventSystem::Move(Vector2 pos) {
    // Taken before the position is overwritten, as it is measured from the previous one.
    pointer_.delta = pos - pointer_.position;
    pointer_.position = pos;
    if (!pressed_) return; // no finger, no hover
    const uint64_t gen = pressGeneration_;
    UpdateHover(HitObject(pos));
    // An enter or exit handler may have ended the press, in which case there is nothing left to
    // drag.
    if (gen != pressGeneration_) return;
    if (pointer_.IsPointerMoving()) ProcessDrag();
}

void EventSystem::ProcessDrag() {
    GameObject* drag = pointer_.pointerDrag.Get();
    if (!drag) return;
    const uint64_t gen = pressGeneration_;
    auto ended = [&] { return gen != pressGeneration_; };
    if (!pointer_.dragging) {
        Vector2 moved = pointer_.position - pointer_.pressPosition;
        // Measures the straight distance from the press point, not the path travelled: with a
        // threshold of 10, an offset of (6, 8) has length 10 and starts the drag.
        if (pointer_.useDragThreshold && moved.Length() < static_cast<float>(pixelDragThreshold)) return;
        pointer_.dragging = true;
        pointer_.eligibleForClick = false; // a press that turned into a drag never clicks
        DispatchEvent<IBeginDragHandler>(drag, "begin drag handler",
                                         [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
        if (ended()) return;
        // The drag belongs to another object (a list around a button): the press lets go.
        GameObject* press = pointer_.pointerPress.Get();
        if (press && press != drag) {
            DispatchEvent<IPointerUpHandler>(press, "pointer up handler",
                                             [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
            if (ended()) return;
            pointer_.lastPress = press;
            // With this cleared, Release sends no second OnPointerUp. When one object is both
            // pressed and dragged, it keeps its press and gets the up event on release.
            pointer_.pointerPress = nullptr;
            pointer_.rawPointerPress = nullptr;
        }
    }
    // The move that starts a drag also delivers the first OnDrag, right after OnBeginDrag.
    DispatchEvent<IDragHandler>(drag, "drag handler", [&](IDragHandler& h) { h.OnDrag(pointer_); });
}

void EventSystem::Release(Vector2 pos) {
    // An up without a running press, for instance after a cancel, only updates the position.
    if (!pressed_) {
        pointer_.delta = pos - pointer_.position;
        pointer_.position = pos;
        return;
    }
    if (!(pos == pointer_.position)) {
        Move(pos); // the last stretch of the gesture still drags
        if (!pressed_) return;
    }
    // From here the press is over: a cancel from inside a handler finds nothing left to cancel.
    pressed_ = false;
    ++pressGeneration_;
    GameObject* hit = HitObject(pos);
    // Read after the final Move, which may have started a drag and cleared pointerPress.
    GameObject* press = pointer_.pointerPress.Get();
    GameObject* drag = pointer_.pointerDrag.Get();
    const bool wasDragging = pointer_.dragging;

    if (press)
        DispatchEvent<IPointerUpHandler>(press, "pointer up handler",
                                         [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
    GameObject* clickTarget = FindEventHandler<IPointerClickHandler>(hit);
    // A click needs the release to resolve to the object that took the press. Pressing a button's
    // label and releasing on its background still clicks, as long as both lead up to the button.
    if (press && press == clickTarget && pointer_.eligibleForClick)
        DispatchEvent<IPointerClickHandler>(press, "pointer click handler",
                                            [&](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
    else if (drag && wasDragging)
        DispatchEventUpwards<IDropHandler>(hit, "drop handler", [&](IDropHandler& h) { h.OnDrop(pointer_); });

    pointer_.eligibleForClick = false;
    if (press) pointer_.lastPress = press;
    pointer_.pointerPress = nullptr;
    pointer_.rawPointerPress = nullptr;
    // OnEndDrag follows OnDrop, and dragging and pointerDrag are reset only after it, so the
    // handler can still read them.
    if (drag && wasDragging)
        DispatchEvent<IEndDragHandler>(drag, "end drag handler",
                                       [&](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
    pointer_.dragging = false;
    pointer_.pointerDrag = nullptr;
    UpdateHover(nullptr); // the finger is lifted
}

// Ends a running press without a click or a drop: the pressed object gets its up event and a
// started drag its end. The flag and the counter change before any dispatch, so a nested cancel
// skips this block and an interrupted Press or Move sees that its press is over.
void EventSystem::CancelPointer() {
    if (pressed_) {
        pressed_ = false;
        ++pressGeneration_;
        GameObject* press = pointer_.pointerPress.Get();
        GameObject* drag = pointer_.dragging ? pointer_.pointerDrag.Get() : nullptr;
        pointer_.eligibleForClick = false;
        if (press)
            DispatchEvent<IPointerUpHandler>(press, "pointer up handler",
                                             [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
        pointer_.pointerPress = nullptr;
        pointer_.rawPointerPress = nullptr;
        if (drag)
            DispatchEvent<IEndDragHandler>(drag, "end drag handler",
                                           [&](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
        pointer_.dragging = false;
        pointer_.pointerDrag = nullptr;
    }
    UpdateHover(nullptr);
}

// Exits the objects left behind and enters the new ones along the parent chains, sparing shared
// ancestors. Going from a label in button A to button B in the same panel, the label and A get an
// exit, B gets an enter, and the panel gets neither.
void EventSystem::UpdateHover(GameObject* newEnter) {
    GameObject* cur = pointer_.pointerEnter.Get();
    if (!newEnter || !cur) {
        // Emptied before the exits go out, so a handler that cancels the pointer leads back here
        // without sending the same exits twice.
        auto hovered = std::exchange(pointer_.hovered, {});
        pointer_.pointerEnter = nullptr;
        for (auto& h : hovered)
            if (GameObject* o = h.Get())
                DispatchEvent<IPointerExitHandler>(
                    o, "pointer exit handler", [&](IPointerExitHandler& x) { x.OnPointerExit(pointer_); });
        if (!newEnter) return;
        cur = nullptr;
    }
    if (cur == newEnter) return;
    GameObject* common = cur ? CommonRoot(cur, newEnter) : nullptr;
    for (GameObject* t = cur; t && t != common; t = t->parent()) {
        DispatchEvent<IPointerExitHandler>(t, "pointer exit handler",
                                           [&](IPointerExitHandler& x) { x.OnPointerExit(pointer_); });
        std::erase_if(pointer_.hovered, [t](const Handle<GameObject>& h) { return h.Get() == t || !h; });
    }
    pointer_.pointerEnter = newEnter;
    // hovered stays leaf first, so that leaving everything exits the innermost object first.
    size_t at = 0;
    for (GameObject* t = newEnter; t && t != common; t = t->parent()) {
        DispatchEvent<IPointerEnterHandler>(t, "pointer enter handler",
                                            [&](IPointerEnterHandler& x) { x.OnPointerEnter(pointer_); });
        // With the panel already in the list, entering an icon inside a button puts the icon at 0
        // and the button at 1, giving icon, button, panel. The min keeps the position valid if an
        // enter handler has caused the list to shrink.
        pointer_.hovered.emplace(
            pointer_.hovered.begin() + static_cast<std::ptrdiff_t>(std::min(at, pointer_.hovered.size())), t);
        ++at;
    }
}

void EventSystem::DeselectIfSelectionChanged(GameObject* hit) {
    GameObject* selectTarget = FindEventHandler<ISelectHandler>(hit);
    // Only drops the selection; selecting the pressed object is left to its handlers. A press on
    // empty space finds no select handler and so deselects too.
    if (selectTarget != selected_.Get()) SetSelectedGameObject(nullptr, pointer_);
}

} // namespace engine
