#pragma once
// Keeps at most one of its toggles on, and exactly one unless allowSwitchOff.

#include "engine/Component.h"
#include "engine/Handle.h"

#include <vector>

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void Fields(FieldVisitor& v) override;

    // `toggle` was turned on: every other toggle of the group goes off.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);

    bool AnyTogglesOn() const;
    // The group's toggles that are on, in the order they joined.
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    // Turns every toggle off, even when the group does not allow it.
    void SetAllTogglesOff(bool sendCallback = true);
    // Turns the first toggle on when none is (and switching off is not allowed), and all but
    // the first one off when several are.
    void EnsureValidState();
    std::vector<Toggle*> toggles() const;

    void Start() override;
    void OnEnable() override;

private:
    bool AnyOtherOn(const Toggle* except) const;
    friend class Toggle;

    std::vector<Handle<Toggle>> toggles_;
    bool started_ = false;
};

} // namespace engine
