#pragma once
// Moves an element up next to the notch, once at start.

#include "engine/Component.h"

namespace game {

class HairPosFixer : public engine::Component {
public:
    void Start() override;
};

} // namespace game
