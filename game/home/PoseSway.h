#pragma once
// Moves a picture with the skeletal clip playing beside it: a rock about its pivot and a bob,
// once back and forth per pass of the clip, so a figure, a boat or an animal breathes with its
// clip's timing. Still when no clip plays.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class RectTransform;
class SkeletonAnimation;
} // namespace engine

namespace game {

class PoseSway : public engine::Component {
public:
    engine::Handle<engine::SkeletonAnimation> clip; // the object's own when unset
    engine::Handle<engine::RectTransform> target;   // the object's own when unset
    float rockDegrees = 0;
    float bobUnits = 0;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void LateUpdate() override;

private:
    float baseY_ = 0;
    float baseRotation_ = 0;
};

} // namespace game
