#pragma once
// The bubble over a tapped locked cell: its arrow bobs, its text pops in, and it shrinks away.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

class TipActor : public engine::Component {
public:
    engine::Handle<engine::GameObject> arrow;
    engine::Handle<engine::GameObject> description;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    // Shrinks away, then destroys the bubble.
    void Hide();
};

} // namespace game
