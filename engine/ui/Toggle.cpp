/*
 * Holds an on/off value and keeps it in agreement with an optional group. Changes run through Set,
 * which joins the group, checks its rule, switches the others off and then updates the graphic and
 * listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v.Field("isOn", isOn_);
    v.Field("graphic", graphic);
    v.Field("group", group_);
}

void Toggle::SetGroup(ToggleGroup* g) {
    group_ = g;
    SyncRegistration();
}

ToggleGroup* Toggle::ActiveGroup() const {
    ToggleGroup* g = group_.Get();
    return g && g->isActiveAndEnabled() && IsActive() ? g : nullptr;
}

// registered_ is the group that lists this toggle, while group_ is the one wanted; an inactive
// toggle wants none.
void Toggle::SyncRegistration() {
    ToggleGroup* want = IsActive() ? group_.Get() : nullptr;
    if (registered_.Get() == want) return;
    if (ToggleGroup* old = registered_.Get()) old->UnregisterToggle(this);
    registered_ = want;
    if (!want) return;
    want->RegisterToggle(this);
    // A toggle that joins while on takes over the group.
    if (isOn_ && want->isActiveAndEnabled()) want->NotifyToggleOn(this);
}

void Toggle::Set(bool on, bool notify) {
    SyncRegistration(); // the group field may have been written directly
    if (isOn_ == on) return;
    ToggleGroup* g = ActiveGroup();
    if (!on && g && !g->allowSwitchOff && !g->AnyOtherOn(this)) return; // the group keeps one on
    // Must precede NotifyToggleOn: when B replaces A, A's own Set(false) looks for another toggle
    // that is on and would refuse if B were not on yet.
    isOn_ = on;
    if (on && g) g->NotifyToggleOn(this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    // Changes alpha only, keeping any tint.
    if (Graphic* g = graphic.Get()) g->rendererColor.a = isOn_ ? 1.f : 0.f;
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    SyncRegistration();
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    // group_ is kept, so OnEnable can join again.
    if (ToggleGroup* old = registered_.Get()) old->UnregisterToggle(this);
    registered_ = nullptr;
}

} // namespace engine
