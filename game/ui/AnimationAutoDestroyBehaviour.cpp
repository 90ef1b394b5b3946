/*
 * Destroys a game object once the skeleton animation beside this component raises Complete. Start
 * subscribes and OnDestroy unsubscribes.
 */
#include "game/ui/AnimationAutoDestroyBehaviour.h"

#include "engine/anim/SkeletonAnimation.h"

namespace game {

void AnimationAutoDestroyBehaviour::Fields(engine::FieldVisitor& v) {
    v.Field("toDestroy", toDestroy);
}

void AnimationAutoDestroyBehaviour::Start() {
    animationComp = gameObject()->GetComponent<engine::SkeletonAnimation>();
    if (!animationComp) return;
    // The listener holds a handle, so it can tell when this component is gone. With toDestroy
    // unset, the component's own object is destroyed.
    engine::Handle<AnimationAutoDestroyBehaviour> self(this);
    listenerId_ = animationComp->state.Complete.AddListener([self](const engine::TrackEntry&) {
        if (!self) return;
        if (!self->toDestroy) self->toDestroy = self->gameObject();
        engine::Destroy(self->toDestroy.Get());
    });
}

void AnimationAutoDestroyBehaviour::OnDestroy() {
    if (listenerId_ && animationComp) animationComp->state.Complete.RemoveListener(listenerId_);
    listenerId_ = 0;
}

} // namespace game
