#pragma once
// Shows the energy bar receiving a reward when its window opens — three icons flying to it under
// a toast — so the launcher can screenshot it: "--window Sample --window Common/Showcase/EnergyBar".

#include "engine/Component.h"

namespace game {

class EnergyShowcase : public engine::Component {
public:
    void Start() override;
};

} // namespace game
