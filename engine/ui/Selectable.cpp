/*
 * Reduces pointer, selection and interactable flags to one visual state and shows it on a target
 * graphic. The event handlers record their flag and call EvaluateAndTransition, which asks
 * currentSelectionState for the state and hands it to DoStateTransition when it differs from the
 * one shown last. A sprite swap takes effect at once, while a colour tint may start a fade that
 * Update carries on frame by frame. OnEnable forgets the state shown last, so the look is applied
 * afresh after each enable.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

namespace {

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Scales alpha along with the colour: a multiplier of 2 turns an alpha of 0.25 into 0.5.
Color Scaled(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}

} // namespace

void Selectable::Fields(FieldVisitor& v) {
    v.Field("interactable", interactable);
    // The names follow the numeric order of the enum, so ColorTint has index 1.
    v.Enum("transition", transition, {"None", "ColorTint", "SpriteSwap"});
    v.Field("targetGraphic", targetGraphic);
    v.Field("normalColor", colors.normalColor);
    v.Field("highlightedColor", colors.highlightedColor);
    v.Field("pressedColor", colors.pressedColor);
    v.Field("selectedColor", colors.selectedColor);
    v.Field("disabledColor", colors.disabledColor);
    v.Field("colorMultiplier", colors.colorMultiplier);
    v.Field("fadeDuration", colors.fadeDuration);
    v.Field("highlightedSprite", highlightedSprite);
    v.Field("pressedSprite", pressedSprite);
    v.Field("selectedSprite", selectedSprite);
    v.Field("disabledSprite", disabledSprite);
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (const GameObject* o = gameObject(); o; o = o->parent()) {
        bool lastGroup = false, blocked = false;
        o->ForEachComponent<CanvasGroup>([&](CanvasGroup* group, Component*) {
            // A disabled group neither blocks nor ends the walk up the parents.
            if (!group->isActiveAndEnabled()) return;
            if (!group->interactable) blocked = true;
            if (group->ignoreParentGroups) lastGroup = true;
        });
        // Tested before lastGroup, so a group that ignores its parents still applies its own flag.
        // With ignoreParentGroups set and interactable true, the walk ends here and groups higher
        // up have no say.
        if (blocked) return false;
        if (lastGroup) break;
    }
    return true;
}

// The order of the tests is the priority. A control that is both selected and under the pointer
// shows Selected, and one held down while not interactable shows Disabled.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    // Does nothing while the event system is in the middle of a selection change, so a selection
    // handler that calls this starts no nested one.
    if (es && !es->alreadySelecting()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    if (IsInteractable())
        if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject(), eventData);
    // Recorded even when the control is not interactable: if it becomes so while the button is
    // still held, the next Update shows Pressed.
    isPointerDown_ = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    isPointerDown_ = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    EvaluateAndTransition();
}

void Selectable::Awake() {
    Target();
}

// Stores the graphic it finds in targetGraphic, so later calls need no search. Returns null when
// there is none, which callers must check.
Graphic* Selectable::Target() {
    // Never assigned: the object's own graphic, which may have been added after this control.
    if (targetGraphic.IsNull())
        if (auto* g = gameObject()->GetComponent<Graphic>()) targetGraphic = g;
    return targetGraphic.Get();
}

void Selectable::OnEnable() {
    EventSystem* es = EventSystem::current();
    // Selection may have changed while this control was disabled and its flag cleared, so it is
    // read back from the event system.
    hasSelection_ = es && es->currentSelectedGameObject() == gameObject();
    isPointerDown_ = false;
    // Forces the evaluation below to apply the look even if the state equals the one shown before.
    shown_ = false;
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    isPointerInside_ = isPointerDown_ = hasSelection_ = false;
    // A fade left running would go on after the next enable and overwrite the colour set there.
    fading_ = false;
    shown_ = false;
    // Leave the target as it looks without this control.
    if (transition == Transition::ColorTint) {
        if (Graphic* g = Target()) g->rendererColor = Color::White();
    } else if (transition == Transition::SpriteSwap) {
        if (auto* image = dynamic_cast<Image*>(Target())) image->SetOverrideSprite(nullptr);
    }
}

void Selectable::Update() {
    // Interactable flags and canvas groups may change at any time; their look follows here.
    EvaluateAndTransition();
    if (!fading_) return;
    Graphic* g = Target();
    if (!g) {
        fading_ = false;
        return;
    }
    fadeElapsed_ += Runtime::Current().time().unscaledDeltaTime;
    // The share of the fade that has passed, capped at 1 so a long frame can't overshoot. From
    // white to a red of 0.7843 over 0.1 s, 0.05 s gives t = 0.5 and a red of about 0.892.
    float t = fadeLength_ > 0 ? std::min(1.f, fadeElapsed_ / fadeLength_) : 1.f;
    g->rendererColor = Lerp(fadeFrom_, fadeTo_, t);
    if (t >= 1) fading_ = false;
}

void Selectable::EvaluateAndTransition(bool instant) {
    SelectionState state = currentSelectionState();
    // Also keeps the call from Update from restarting a running fade every frame, which would set
    // its elapsed time back to 0.
    if (shown_ && state == shownState_) return;
    shown_ = true;
    shownState_ = state;
    DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (!gameObject()->activeInHierarchy()) return;
    switch (transition) {
    case Transition::None:
        break;
    case Transition::ColorTint: {
        Color c = colors.normalColor;
        switch (state) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
        }
        StartColorFade(Scaled(c, colors.colorMultiplier), instant);
        break;
    }
    case Transition::SpriteSwap: {
        auto* image = dynamic_cast<Image*>(Target());
        if (!image) break;
        SpritePtr s;
        switch (state) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            s = highlightedSprite;
            break;
        case SelectionState::Pressed:
            s = pressedSprite;
            break;
        case SelectionState::Selected:
            s = selectedSprite;
            break;
        case SelectionState::Disabled:
            s = disabledSprite;
            break;
        }
        // In the normal state s is still empty, which removes the override just as OnDisable does.
        image->SetOverrideSprite(std::move(s));
        break;
    }
    }
}

void Selectable::StartColorFade(Color target, bool instant) {
    Graphic* g = Target();
    if (!g) return;
    if (instant || colors.fadeDuration <= 0) {
        g->rendererColor = target;
        // Stops an earlier fade, or the next Update would replace the colour just set.
        fading_ = false;
        return;
    }
    // Starts from the colour on screen, not from that of the previous state, so a fade interrupted
    // halfway turns to its new target without a jump.
    fadeFrom_ = g->rendererColor;
    fadeTo_ = target;
    fadeElapsed_ = 0;
    fadeLength_ = colors.fadeDuration;
    fading_ = true;
}

} // namespace engine
