#pragma once
// Turns the frame's pointer input into UI events. In the input step of each frame the current
// event system takes engine::Input's pointer events, hit-tests the UI and sends enter, exit,
// down, up, click and drag events to the objects under the pointer. The mouse stands in for a
// finger: nothing is hovered while no button is down, and lifting it leaves every object.
//
// Disabling the event system is the game's global input switch: while it is off, pointer events
// are dropped (not kept for later) and a press in progress is cancelled without a click.

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/ui/PointerEventData.h"

#include <cstdint>
#include <vector>

namespace engine {

class Graphic;

class EventSystem : public Component {
public:
    // Pixels the pointer must travel from the press before a drag begins.
    int pixelDragThreshold = 10;

    void Fields(FieldVisitor& v) override;

    // The enabled event system of the scene; none while it is switched off.
    static EventSystem* current();
    // Back-key presses of this frame (Escape on the desktop). Counted also while touches are off:
    // the switch blocks touches only.
    static int backPressed();

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* go);
    void SetSelectedGameObject(GameObject* go, BaseEventData& eventData);
    bool alreadySelecting() const { return selecting_; }

    // The UI graphics under a screen point (pixels, y downward), top-most first.
    std::vector<Graphic*> RaycastAll(Vector2 screenPx) const;
    // Whether the pointer's last position is over a UI graphic that takes hits.
    bool IsPointerOverGameObject() const;
    const PointerEventData& pointer() const { return pointer_; }
    bool isPointerDown() const { return pressed_; }

    // One frame's pointer events, in order; the input step calls it on the current event system.
    void ProcessPointerEvents(const std::vector<PointerInput>& events);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Press(Vector2 pos);
    void Move(Vector2 pos);
    void Release(Vector2 pos);
    void ProcessDrag();
    void CancelPointer();
    void UpdateHover(GameObject* newEnter);
    GameObject* HitObject(Vector2 pos);
    void DeselectIfSelectionChanged(GameObject* hit);
    bool BeingDestroyed() const;

    PointerEventData pointer_;
    bool pressed_ = false;
    // Bumped whenever a press ends or is cancelled, so that a step whose handler ended the press
    // (by switching input off) stops there.
    uint64_t pressGeneration_ = 0;
    Handle<GameObject> selected_;
    bool selecting_ = false;
};

} // namespace engine
