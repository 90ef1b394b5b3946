#pragma once
// Advances the skeletal animations and particle systems in the frame's animation step. Players
// join while their component is enabled.

#include <vector>

namespace engine {

class AnimationPlayer {
public:
    virtual ~AnimationPlayer() = default;
    // One frame: the scaled and the real time step in seconds.
    virtual void AdvanceFrame(float deltaTime, float unscaledDeltaTime) = 0;
};

class AnimationDriver {
public:
    AnimationDriver();
    ~AnimationDriver();
    AnimationDriver(const AnimationDriver&) = delete;
    AnimationDriver& operator=(const AnimationDriver&) = delete;

    // Both work on the running runtime's driver; leaving creates none.
    static void Join(AnimationPlayer* player);
    static void Leave(AnimationPlayer* player);

private:
    void Tick();
    std::vector<AnimationPlayer*> players_; // removed players leave a hole until the step ends
    int hook_ = 0;
    bool ticking_ = false;
};

} // namespace engine
