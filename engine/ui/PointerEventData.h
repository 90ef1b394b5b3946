#pragma once
// What the event system hands to handlers: the pointer's positions (device-screen pixels, y
// downward) and the objects it pressed, drags and hovers.

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"

#include <vector>

namespace engine {

class EventSystem;

class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    // A handler that consumed the event; nothing else reads it, it is kept for handlers that ask.
    bool used = false;
    void Use() { used = true; }
    GameObject* selectedObject() const;
};

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

class PointerEventData : public BaseEventData {
public:
    int pointerId = -1;
    PointerButton button = PointerButton::Left;

    Vector2 position;      // now
    Vector2 delta;         // since the previous event of this pointer
    Vector2 pressPosition; // where the current press began
    Vector2 scrollDelta;

    Handle<GameObject> pointerEnter;    // the object the pointer is over (the hit graphic's)
    Handle<GameObject> pointerPress;    // the object that took the press, none after a drag took over
    Handle<GameObject> rawPointerPress; // the object hit at the press, handler or not
    Handle<GameObject> lastPress;       // the previous press, for counting clicks
    Handle<GameObject> pointerDrag;     // the object that takes the drag of this press
    Handle<GameObject> pointerCurrentRaycast;
    Handle<GameObject> pointerPressRaycast;
    std::vector<Handle<GameObject>> hovered; // pointerEnter and the ancestors that got an enter

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0; // unscaled time of the last press

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

} // namespace engine
