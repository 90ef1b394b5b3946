/*
 * Finds scene objects by name below a given one and gives the rect transform of an object or
 * component. The public calls reject a null argument with an exception, then hand on to Search or
 * to the engine. The search by transform goes through the object search and turns a hit back into
 * a transform.
 */
#include "game/core/TransformEx.h"

namespace game {

namespace {

engine::GameObject* Search(const engine::GameObject& t, std::string_view name, bool passActiveFalse) {
    if (engine::GameObject* hit = t.FindChild(name))
        return passActiveFalse && !hit->activeSelf() ? nullptr : hit;
    // A whole child subtree is searched before the next sibling, so a deep match under the first
    // child beats a shallower one under the second.
    for (auto& child : t.children()) {
        if (passActiveFalse && !child->activeSelf()) continue;
        if (engine::GameObject* hit = Search(*child, name, passActiveFalse)) return hit;
    }
    return nullptr;
}

} // namespace

engine::GameObject* TransformEx::FindEx(const engine::GameObject* t, std::string_view name,
                                        bool passActiveFalse) {
    if (!t) throw engine::MissingObjectError("FindEx on no object");
    return Search(*t, name, passActiveFalse);
}

engine::RectTransform* TransformEx::FindEx(const engine::RectTransform* t, std::string_view name,
                                           bool passActiveFalse) {
    if (!t) throw engine::MissingObjectError("FindEx on no transform");
    engine::GameObject* hit = FindEx(t->gameObject(), name, passActiveFalse);
    return hit ? hit->transform() : nullptr;
}

engine::RectTransform* RectTransformEx::RectTransform(const engine::Component* component) {
    if (!component) throw engine::MissingObjectError("RectTransform of no component");
    return component->transform();
}

engine::RectTransform* RectTransformEx::RectTransform(const engine::GameObject* gameObject) {
    if (!gameObject) throw engine::MissingObjectError("RectTransform of no object");
    return gameObject->transform();
}

} // namespace game
