#pragma once
// Destroys an object (its own when none is set) when the skeletal animation on its object
// completes.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Subscription.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class AnimationAutoDestroyBehaviour : public engine::Component {
public:
    engine::Handle<engine::SkeletonAnimation> animationComp;
    engine::Handle<engine::GameObject> toDestroy;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

private:
    engine::Subscription completed_;
};

} // namespace game
