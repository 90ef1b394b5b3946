#pragma once
// The lock overlay over a locked cell, with its closed and opened looks.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

class TileBlocker : public engine::Component {
public:
    engine::Handle<engine::GameObject> ring;
    engine::Handle<engine::GameObject> unblock;
    engine::Handle<engine::GameObject> block;

    void Fields(engine::FieldVisitor& v) override;
    // Shows the opened look after `delay` seconds of real time.
    void UnBlocking(float delay);
    void ShowBlocking();
    // The closed look: `block` shown, `unblock` and `ring` hidden.
    void ResetClosed();
};

} // namespace game
