/*
 * Switches the active state of every direct child so that only those matching an index or a name
 * stay on, and returns the one shown.
 */
#include "game/ui/widgets/ContentSwitcherUI.h"

#include "engine/GameObject.h"

namespace game {

void ContentSwitcherUI::Fields(engine::FieldVisitor& v) {
    v.Field("idx", idx);
}

engine::GameObject* ContentSwitcherUI::SetIdx(int index) {
    // Stored even when it names no child.
    idx = index;
    engine::GameObject* shown = nullptr;
    const auto& children = gameObject()->children();
    for (size_t i = 0; i < children.size(); ++i) {
        const bool on = index >= 0 && static_cast<size_t>(index) == i;
        children[i]->SetActive(on);
        if (on) shown = children[i].get();
    }
    return shown;
}

// Leaves idx alone, so after a switch by name idx may not describe the child on show.
engine::GameObject* ContentSwitcherUI::SetName(std::string_view name) {
    engine::GameObject* shown = nullptr;
    for (const auto& child : gameObject()->children()) {
        const bool on = child->name() == name;
        child->SetActive(on);
        if (on && !shown) shown = child.get();
    }
    return shown;
}

} // namespace game
