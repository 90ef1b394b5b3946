#pragma once
// Destroys a configured object when told (by an animation event or a button).

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace game {

class Destoryer : public engine::Component {
public:
    engine::Handle<engine::GameObject> opObject;

    void Fields(engine::FieldVisitor& v) override { v.Field("opObject", opObject); }
    void ToDestory();
};

} // namespace game
