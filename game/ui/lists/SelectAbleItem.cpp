/*
 * Ties a row's data and selected flag to a toggle. Initialize wires the toggle to the owner's
 * callback, SetData binds an element, and SetIsSelected carries the owner's choice back to the
 * toggle.
 */
#include "game/ui/lists/SelectAbleItem.h"

#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace game {

void SelectAbleItem::Initialize(engine::ToggleGroup* group, std::function<void(const ListObjectPtr&)> onChange) {
    toggleGroup = group;
    OnChange = std::move(onChange);
    auto* t = gameObject()->GetComponent<engine::Toggle>();
    if (!t) t = gameObject()->AddComponent<engine::Toggle>();
    toggle = t;
    t->transition = engine::Selectable::Transition::None;
    engine::Handle<SelectAbleItem> self(this);
    // Reads m_Data when the toggle turns on, so a reused row reports its present element. Turning
    // off is not reported.
    t->onValueChanged.AddListener([self](bool on) {
        if (self && on && self->OnChange) self->OnChange(self->m_Data);
    });
    t->SetGroup(group);
    rectTransform = transform();
    OnInit();
}

void SelectAbleItem::SetData(ListObjectPtr data) {
    m_Data = std::move(data);
    OnData();
}

void SelectAbleItem::SetIsSelected(bool selected) {
    if (selected == m_IsSelected) return;
    // Stored before the toggle is touched, so a callback that comes back with the same value
    // returns at once.
    m_IsSelected = selected;
    if (toggle) toggle->SetIsOn(selected);
    if (selected) {
        auto* es = engine::EventSystem::current();
        if (es && es->currentSelectedGameObject() != gameObject()) es->SetSelectedGameObject(gameObject());
    }
    OnSelectChange();
}

} // namespace game
