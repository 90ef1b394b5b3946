#pragma once
// Sorting orders for always-on-top canvases (the toast, the message box): each newer one draws above
// the older ones.

#include <set>

namespace engine {
class GameObject;
}

namespace game {

class TopUIOrder {
public:
    // Gives the object's canvas the next order; an object without a canvas is left alone.
    static void Add(engine::GameObject* ui);
    // Releases the object; the counter goes back to 0 once no object holds an order.
    static void Remove(const engine::GameObject* ui);

    static int order();
    static const std::set<const engine::GameObject*>& uis();
};

} // namespace game
