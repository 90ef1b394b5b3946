#pragma once
// The empty place in the retinue strip while a marriage draw is open: a tap target whose look is
// its window-file content.

#include "game/ui/widgets/EmptyGrapic.h"

#include "engine/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

class HomeEmptyWIfe : public EmptyGrapic {
public:
    engine::Handle<engine::GameObject> EmptyWife;

    void Fields(engine::FieldVisitor& v) override {
        EmptyGrapic::Fields(v);
        v.Field("EmptyWife", EmptyWife);
    }
};

} // namespace game
