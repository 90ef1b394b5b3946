#pragma once
// Pops its object in every time it is shown.

#include "engine/Component.h"

namespace game {

class ShowWithScale : public engine::Component {
public:
    void OnEnable() override;
};

} // namespace game
