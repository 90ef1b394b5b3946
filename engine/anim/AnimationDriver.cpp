/*
 * Hooks into the runtime's animate phase and hands each joined player the scaled and the real time
 * step of the frame. Join and Leave reach the driver through the runtime's singleton, and a flag
 * raised during the step tells Leave whether the list is being walked.
 */
#include "engine/anim/AnimationDriver.h"

#include "engine/Runtime.h"

#include <algorithm>

namespace engine {

AnimationDriver::AnimationDriver() {
    hook_ = Runtime::Current().AddPhaseHook(Phase::Animate, [this] { Tick(); });
}

AnimationDriver::~AnimationDriver() {
    if (Runtime::Exists()) Runtime::Current().RemovePhaseHook(hook_);
}

void AnimationDriver::Join(AnimationPlayer* player) {
    auto& d = Runtime::Current().Singleton<AnimationDriver>();
    if (std::find(d.players_.begin(), d.players_.end(), player) == d.players_.end())
        d.players_.push_back(player);
}

void AnimationDriver::Leave(AnimationPlayer* player) {
    if (!Runtime::Exists() || !Runtime::Current().HasSingleton<AnimationDriver>()) return;
    auto& d = Runtime::Current().Singleton<AnimationDriver>();
    auto it = std::find(d.players_.begin(), d.players_.end(), player);
    if (it == d.players_.end()) return;
    // Erasing during the step would shift later players down under Tick's index, so that one
    // missed its frame. A null keeps the positions until Tick sweeps it out.
    if (d.ticking_)
        *it = nullptr;
    else
        d.players_.erase(it);
}

void AnimationDriver::Tick() {
    const Time& time = Runtime::Current().time();
    ticking_ = true;
    size_t n = players_.size(); // players that join during the step start next frame
    // An index stays valid when a Join during the step makes the vector reallocate; an iterator
    // would not.
    for (size_t i = 0; i < n; ++i)
        if (AnimationPlayer* p = players_[i])
            Guarded("animation", [&] { p->AdvanceFrame(time.deltaTime, time.unscaledDeltaTime); });
    ticking_ = false;
    std::erase(players_, nullptr);
}

} // namespace engine
