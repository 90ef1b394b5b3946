#pragma once
// The start button's own look: the energy mark shows while starting the level costs one energy
// (the level is not yet paid for).

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Image;
}

namespace game {

class HomeStartBtn : public engine::Component {
public:
    engine::Handle<engine::Image> labelImage;
    engine::Handle<engine::Image> energyImage;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
};

} // namespace game
