#pragma once
// A steady spin of 100 degrees a second about the vertical axis. The UI is flat, so the turn
// about y shows as the width folding and unfolding; the scale stays the object's own, free for
// other effects to animate.

#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

class Rotate : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 100;

    engine::Vector3 angle;

    void Start() override;
    void Update() override;
};

} // namespace game
