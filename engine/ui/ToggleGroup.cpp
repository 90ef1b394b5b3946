/*
 * Keeps a list of toggles and lets one of them be on at a time. Toggles add and remove themselves
 * and report when they turn on; the group answers by calling Set on the others.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void ToggleGroup::Fields(FieldVisitor& v) {
    v.Field("allowSwitchOff", allowSwitchOff);
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    for (Toggle* t : toggles())
        if (t != toggle && t->isOn()) t->Set(false, sendCallback);
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    for (auto& h : toggles_)
        if (h.Get() == toggle) return;
    toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(toggles_,
                  [toggle](const Handle<Toggle>& h) { return h.IsNullOrDestroyed() || h.Get() == toggle; });
}

// Returns a copy, so callbacks that add or remove toggles don't disturb the loop of a caller.
std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (auto& h : toggles_)
        if (Toggle* t = h.Get()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    return GetFirstActiveToggle() != nullptr;
}

bool ToggleGroup::AnyOtherOn(const Toggle* except) const {
    for (Toggle* t : toggles())
        if (t != except && t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : toggles())
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool keep = allowSwitchOff;
    // Lifted for the loop, since the last toggle on would otherwise refuse to turn off.
    allowSwitchOff = true;
    for (Toggle* t : toggles())
        t->Set(false, sendCallback);
    allowSwitchOff = keep;
}

void ToggleGroup::EnsureValidState() {
    auto all = toggles();
    // With none on, the toggle that joined first is turned on, and its listeners are told.
    if (!allowSwitchOff && !AnyTogglesOn() && !all.empty()) all.front()->Set(true, true);
    // Read again after the step above. If several are on, the first to have joined stays on.
    auto on = ActiveToggles();
    for (size_t i = 1; i < on.size(); ++i)
        on[i]->Set(false, true);
}

void ToggleGroup::Start() {
    // By now every toggle of a freshly loaded window has joined.
    started_ = true;
    EnsureValidState();
}

void ToggleGroup::OnEnable() {
    // Before Start, toggles may still be joining, and a choice made now could switch on the wrong
    // one.
    if (started_) EnsureValidState();
}

} // namespace engine
