#pragma once
// The answer tiles as one HUD group: rises from below the screen and sinks back.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class PoemGroupAnswer : public engine::Component {
public:
    engine::Handle<engine::CanvasGroup> canvasGroup;

    void Fields(engine::FieldVisitor& v) override;
    void Init();
    void Appear();
    void Disappear();
};

} // namespace game
