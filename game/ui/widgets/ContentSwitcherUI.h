#pragma once
// Shows one child of its object and hides the others.

#include "engine/Component.h"

#include <string_view>

namespace engine {
class GameObject;
}

namespace game {

class ContentSwitcherUI : public engine::Component {
public:
    int idx = 0;

    void Fields(engine::FieldVisitor& v) override;
    // The child shown, none when idx names no child (all are hidden then).
    engine::GameObject* SetIdx(int idx);
    // Shows every child of that name; the first of them, or none.
    engine::GameObject* SetName(std::string_view name);
};

} // namespace game
