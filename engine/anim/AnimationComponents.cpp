/*
 * Adds three animation component types to the shared registry, each under a string that matches
 * its class name.
 */
#include "engine/anim/AnimationComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"

namespace engine {

void RegisterAnimationComponents() {
    auto& r = ComponentRegistry::Get();
    r.Register<SkeletonAnimation>("SkeletonAnimation");
    r.Register<ParticleSystem>("ParticleSystem");
    r.Register<ParticleSystemRenderer>("ParticleSystemRenderer");
}

} // namespace engine
