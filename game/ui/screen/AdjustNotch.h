#pragma once
// The black band over the notch, sized in screen pixels; hidden on screens without one.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Image;
}

namespace game {

class AdjustNotch : public engine::Component {
public:
    engine::Handle<engine::Image> mask;
    int ver = 0;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
};

} // namespace game
