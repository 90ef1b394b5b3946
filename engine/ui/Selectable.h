#pragma once
// Base of the controls a player presses: interactable flag, pointer state and the look of each
// state on a target graphic (a colour fade or a sprite swap).

#include "engine/Component.h"
#include "engine/render/Texture.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1};
    Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
    Color selectedColor{0.9608f, 0.9608f, 0.9608f, 1};
    Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f; // seconds of unscaled time
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Handle<Graphic> targetGraphic; // never assigned: the object's own graphic
    ColorBlock colors;
    // Sprites of the swap transition, shown instead of the target image's own sprite.
    SpritePtr highlightedSprite, pressedSprite, selectedSprite, disabledSprite;

    void Fields(FieldVisitor& v) override;

    // Interactable, and no canvas group above it forbids interaction.
    bool IsInteractable() const;
    bool IsActive() const { return isActiveAndEnabled(); }
    bool IsPressed() const { return IsActive() && isPointerDown_; }
    bool IsHighlighted() const { return IsActive() && isPointerInside_ && !isPointerDown_; }
    SelectionState currentSelectionState() const;
    // Selects this object in the current event system.
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    // Shows a state on the target graphic: at once, or fading over colors.fadeDuration.
    virtual void DoStateTransition(SelectionState state, bool instant);
    // Shows the current state when it differs from the one shown last.
    void EvaluateAndTransition(bool instant = false);

private:
    void StartColorFade(Color target, bool instant);
    Graphic* Target();

    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    bool hasSelection_ = false;
    bool shown_ = false; // a state was shown since the last enable
    SelectionState shownState_ = SelectionState::Normal;
    // The colour fade in progress on the target graphic's renderer colour.
    Color fadeFrom_, fadeTo_;
    float fadeElapsed_ = 0, fadeLength_ = 0;
    bool fading_ = false;
};

} // namespace engine
