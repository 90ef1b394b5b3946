#pragma once
// Scene-object helpers: search by name through a subtree, components upwards, the rect
// transform of a component, and the null/destroyed tests of engine references. A null object
// passed in throws engine::MissingObjectError, like any use of a missing object.

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"

#include <string_view>

namespace game::TransformEx {

// The object at `name` (a child name or path) right under t; failing that, the first match
// found depth-first through the children in sibling order. With passActiveFalse, inactive
// objects are passed over at every level, and an inactive direct match ends that subtree's
// search with none.
engine::GameObject* FindEx(const engine::GameObject* t, std::string_view name, bool passActiveFalse = false);
engine::RectTransform* FindEx(const engine::RectTransform* t, std::string_view name,
                              bool passActiveFalse = false);

// The nearest T on the object or an ancestor. Without includeInactive, inactive objects are
// skipped; with it, every object up to the root is asked.
template <class T>
T* GetComponentInParent(const engine::GameObject* t, bool includeInactive = false) {
    if (!t) throw engine::MissingObjectError("GetComponentInParent on no object");
    return t->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* GetComponentInParent(const engine::RectTransform* t, bool includeInactive = false) {
    if (!t) throw engine::MissingObjectError("GetComponentInParent on no transform");
    return GetComponentInParent<T>(t->gameObject(), includeInactive);
}

} // namespace game::TransformEx

namespace game::RectTransformEx {

// Every transform of ours is a rect transform; this only saves the hop through the object.
engine::RectTransform* RectTransform(const engine::Component* component);
engine::RectTransform* RectTransform(const engine::GameObject* gameObject);

} // namespace game::RectTransformEx

namespace game::ObjectEx {

// Only a reference that was never set (or set to none); a destroyed target still counts as set.
template <class T>
bool IsNull(const engine::Handle<T>& ref) {
    return ref.IsNull();
}
// Also true once the target has been destroyed (at the end of the frame that destroyed it).
template <class T>
bool IsNullOrDestroyed(const engine::Handle<T>& ref) {
    return ref.IsNullOrDestroyed();
}

} // namespace game::ObjectEx
