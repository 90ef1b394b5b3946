#pragma once
// The level number on its sign.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Text;
}

namespace game {

class LevelSign : public engine::Component {
public:
    engine::Handle<engine::Text> txtLv;

    void Fields(engine::FieldVisitor& v) override;
    void SetLv(int value);
};

} // namespace game
