#pragma once
// Deactivates a configured object when told (by an animation event or a button).

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace game {

class DisactiveSetter : public engine::Component {
public:
    engine::Handle<engine::GameObject> ToDisactiveObject;

    void Fields(engine::FieldVisitor& v) override { v.Field("ToDisactiveObject", ToDisactiveObject); }
    void ToDisactive();
};

} // namespace game
