#include "game/ui/effects/AnimationAutoDestroyBehaviour.h"

#include "engine/anim/SkeletonAnimation.h"

namespace game {

void AnimationAutoDestroyBehaviour::Fields(engine::FieldVisitor& v) {
    v.Field("toDestroy", toDestroy);
}

void AnimationAutoDestroyBehaviour::Start() {
    animationComp = gameObject()->GetComponent<engine::SkeletonAnimation>();
    if (!animationComp) return;
    completed_ = animationComp->state.Complete.Subscribe(this, [this](const engine::TrackEntry&) {
        if (!toDestroy) toDestroy = gameObject();
        engine::Destroy(toDestroy.Get());
    });
}

} // namespace game
