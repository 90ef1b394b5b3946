#pragma once
// An on/off control: a tap flips it, its graphic shows while it is on, and inside a toggle group
// turning one on turns the others off.

#include "engine/ui/Selectable.h"
#include "engine/Event.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Handle<Graphic> graphic; // shown while on (the check mark)
    Event<bool> onValueChanged;

    void Fields(FieldVisitor& v) override;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* group() const { return group_.Get(); }
    // Joins a group (none: leaves it); a toggle that is on turns the group's others off.
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void SyncRegistration();
    ToggleGroup* ActiveGroup() const;
    void ShowGraphic();

    bool isOn_ = true;
    Handle<ToggleGroup> group_;
    Handle<ToggleGroup> registered_;
};

} // namespace engine
