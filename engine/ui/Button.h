#pragma once
// A control that raises onClick when the player taps it: pressed and released over it, with no
// drag in between, while it is interactable.

#include "engine/ui/Selectable.h"
#include "engine/Event.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    // Raises onClick when the button is active and interactable.
    void Press();
};

} // namespace engine
